/*
 * Drives the options page and its editor on a simulated machine: a test queues key strokes, runs
 * the editor on them and then reads screen cells, stored option texts, game state and beep counts.
 * Typed text reaches the stored options on Enter; Esc leaves the editor, and that is when cash,
 * bank, pot and display time factor are taken from the options. runUntilKeysRunOut returns true
 * when the code under test was still waiting for a key as the queue emptied, false when it came
 * back by itself. The last test shows that a monochrome display gets no editor at all.
 */
#include "options/options_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow/main_loop.h"
#include "support/harness.h"
#include "support/page_golden.h"

namespace valdo::test {
namespace {

constexpr int kOptionsPage = 2;

// A new game of three seats, before its first throw, with its options page built.
void newGame(TestGame& t) {
  // The seats come before the drawing, the same order the tests use that build the page
  // themselves.
  t.seats({"ANN", "BOB", "PC"});
  drawOptionsPage(t.game);
}

// This merely queues the keys; nothing moves until the editor runs. Starting on option 1, n Enters
// lead to option n + 1, so 26 of them reach option 27.
void enters(TestGame& t, int n) {
  for (int i = 0; i < n; ++i) t.keys({kEnterKey});
}

// Every place of the options page where the marker stands.
std::vector<std::pair<int, int>> markers(const TestGame& t) {
  std::vector<std::pair<int, int>> found;
  for (int r = 1; r <= Display::kRows; ++r) {
    // The marker is two characters wide, so the last column where it can begin is kCols - 1.
    for (int c = 1; c < Display::kCols; ++c) {
      if (t.textAt(kOptionsPage, r, c, 2) == "<-") found.emplace_back(r, c);
    }
  }
  return found;
}

TEST(OptionsPage, ANewGameMatchesTheGoldenPage) {
  TestGame t;
  newGame(t);
  expectMatchesGolden(pageText(t, kOptionsPage), "options/page2_defaults.txt");
  for (int r = 1; r <= Display::kRows; ++r) {
    for (int c = 1; c <= Display::kCols; ++c) {
      ASSERT_EQ(t.attrAt(kOptionsPage, r, c), 0x07) << r << "," << c;
    }
  }
  // The page is built out of sight: page 0 is still active and visible afterwards, and its first
  // row is still blank.
  EXPECT_EQ(t.vm.display.activePage(), 0);
  EXPECT_EQ(t.vm.display.visiblePage(), 0);
  EXPECT_EQ(t.row(0, 1), std::string(80, ' '));
}

TEST(OptionsPage, ALongOptionRunsToTheRightEdgeAndNoFurther) {
  TestGame t;
  t.seats({"ANN", "PC"});
  // Both texts are set before drawing because the page shows the options as they stand at that
  // moment. Option 16 starts in column 72 and has 9 columns up to 80, so 3 of its 12 characters
  // are cut; option 15 starts in column 30 and shows 51 of 60.
  t.state().options.set(16, "123456789012");
  t.state().options.set(15, std::string(60, 'x'));
  drawOptionsPage(t.game);
  EXPECT_EQ(t.textAt(kOptionsPage, 3, 72, 9), "123456789");
  EXPECT_EQ(t.textAt(kOptionsPage, 20, 30, 51), std::string(51, 'x'));
  // Nothing wrapped onto the rows below.
  EXPECT_EQ(t.row(kOptionsPage, 4).substr(0, 23), "Player Cash start value");
  EXPECT_EQ(t.row(kOptionsPage, 21).substr(0, 40), std::string(28, ' ') + "Press <Enter");
  EXPECT_EQ(t.row(kOptionsPage, 1).substr(36, 7), "OPTIONS");
}

TEST(OptionsEditor, EnterMovesTheMarkerByTheRowRuleAndWrapsAfterTheLastOption) {
  struct Case {
    int enters;
    int row;
    int markerColumn;
  };
  // Options 1 to 15 stand in the left column and 16 to 27 in the right. 15 Enters therefore give
  // option 16, back on row 3 with its marker at 78, and 27 give option 1 again. Some rows are
  // skipped: 3 Enters stand on row 6, 4 on row 8.
  const Case cases[] = {{0, 3, 36},   {3, 6, 36},   {4, 8, 36},  {7, 12, 36},
                        {10, 16, 36}, {14, 20, 36}, {15, 3, 78}, {18, 6, 78},
                        {19, 8, 78},  {26, 15, 78}, {27, 3, 36}, {28, 4, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enters);
    TestGame t;
    newGame(t);
    enters(t, c.enters);
    EXPECT_TRUE(t.runUntilKeysRunOut(editOptions));
    EXPECT_EQ(markers(t), (std::vector<std::pair<int, int>>{{c.row, c.markerColumn}}));
    EXPECT_EQ(t.vm.display.visiblePage(), kOptionsPage);
    EXPECT_EQ(t.vm.display.cursorRow(), c.row);
    // The field starts six columns before its marker: 36 - 6 = 30 on the left, 78 - 6 = 72 on the
    // right.
    EXPECT_EQ(t.vm.display.cursorCol(), c.markerColumn - 6);
    // Enter without typing keeps every text.
    EXPECT_EQ(t.state().options, t.game.tables.optionDefaults);
  }
  // After the wrap the field being edited is option 1 again.
  TestGame t;
  newGame(t);
  enters(t, 27);
  t.keys({"n", kEnterKey});
  EXPECT_TRUE(t.runUntilKeysRunOut(editOptions));
  EXPECT_EQ(t.state().options[1], "N");
  // The untouched second option shows that the typed letter went to the first.
  EXPECT_EQ(t.state().options[2], "1500");
  for (int i = 1; i <= kOptions; ++i) {
    EXPECT_EQ(optionFieldColumn(i), i <= 15 ? 30 : 72) << i;
  }
}

struct TypingCase {
  const char* what;
  std::vector<std::string> keys;  // typed on the field of option 2 ("1500"), then Enter
  const char* stored;
  const char* shown;  // columns 30 to 37 after the Enter (the marker erased)
  int beeps;
};

TEST(OptionsEditor, TypingEditsTheFieldAndEnterStoresIt) {
  const std::string up = extendedKey(72);
  // In the fourth row the 4 clears the field, the first Backspace removes it, the second finds
  // nothing to remove, and the 7 then counts as a first key again. The beep column counts refused
  // keys: up, F3 and the second up make 3, while the 9 between them is taken.
  const TypingCase cases[] = {
      {"the first key clears the field", {"3"}, "3", "3       ", 0},
      {"Backspace at the field start does nothing", {kBackspaceKey}, "1500", "1500    ", 0},
      {"Backspace after typing takes the last key", {"4", "5", kBackspaceKey}, "4", "4       ", 0},
      {"after erasing all, the next key is the first again",
       {"4", kBackspaceKey, kBackspaceKey, "7"},
       "7",
       "7       ",
       0},
      {"erasing everything typed stores an empty text", {"4", kBackspaceKey}, "", "        ", 0},
      {"cursor and function keys beep and are ignored", {up, F(3), "9", up}, "9", "9       ", 3},
      {"y and n are stored in capitals", {"n"}, "N", "N       ", 0},
      {"other letters as typed", {"a", "b"}, "ab", "ab      ", 0},
      {"a comma is refused", {"1", ",", "5"}, "15", "15      ", 1},
      {"a comma at the start is refused, the field stays", {","}, "1500", "1500    ", 1},
      {"a double quote as the first character is refused", {"\""}, "1500", "1500    ", 1},
      {"and after blanks only", {" ", "\"", "5"}, " 5", " 5      ", 1},
      {"a double quote later is taken", {"5", "\""}, "5\"", "5\"      ", 0},
      {"a control key (a line end) is refused", {"1", "\n", "2", "\t"}, "12", "12      ", 2},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    newGame(t);
    t.state().soundOn = 0;  // refusals beep all the same
    t.keys({kEnterKey});
    // Each string is queued as one key stroke, which keeps a cursor or function key of more than
    // one character whole.
    for (const std::string& k : c.keys) t.keys({k});
    t.keys({kEnterKey});
    EXPECT_TRUE(t.runUntilKeysRunOut(editOptions));
    EXPECT_EQ(t.state().options[2], c.stored);
    // The eight columns reach from 30 to 37 and so include 36 and 37, where the marker stood
    // before Enter moved it to row 5.
    EXPECT_EQ(t.textAt(kOptionsPage, 4, 30, 8), c.shown);
    EXPECT_EQ(t.vm.speaker.beeps, c.beeps);
    EXPECT_EQ(markers(t), (std::vector<std::pair<int, int>>{{5, 36}}));
  }
}

TEST(OptionsEditor, ALongFieldRunsOverItsMarkerButStaysInItsRow) {
  TestGame t;
  newGame(t);
  const std::string row4 = t.row(kOptionsPage, 4);
  enters(t, 15);  // option 16, right column
  t.type("123456789012");
  EXPECT_TRUE(t.runUntilKeysRunOut(editOptions));
  EXPECT_EQ(t.textAt(kOptionsPage, 3, 72, 9), "123456789");
  EXPECT_EQ(t.row(kOptionsPage, 4), row4);
  // Twelve keys would end beyond the row, so the cursor is held at column 80 instead of moving to
  // the next one.
  EXPECT_EQ(t.vm.display.cursorCol(), 80);

  // Backspace takes back the keys past the edge first; the fourth one blanks column 80.
  TestGame u;
  newGame(u);
  enters(u, 15);
  u.type("123456789012");
  // Keys 10 to 12 never reached the screen, so three Backspaces change nothing visible and the
  // fourth removes the 9 in column 80. The stored text is 12345678, but leaving the field blanks
  // the marker's place and with it the 7 and the 8.
  u.keys({kBackspaceKey, kBackspaceKey, kBackspaceKey, kBackspaceKey, kEnterKey});
  EXPECT_TRUE(u.runUntilKeysRunOut(editOptions));
  EXPECT_EQ(u.state().options[16], "12345678");
  EXPECT_EQ(u.textAt(kOptionsPage, 3, 72, 9), "123456   ");  // the marker's blanks at 78, 79
  EXPECT_EQ(u.row(kOptionsPage, 4).substr(0, 77), row4.substr(0, 77));  // the marker moved on

  // On the left it runs over the marker into the other column, stored in full.
  TestGame v;
  newGame(v);
  v.keys({kEnterKey});
  v.type("1234567890");
  EXPECT_TRUE(v.runUntilKeysRunOut(editOptions));
  EXPECT_EQ(v.textAt(kOptionsPage, 4, 30, 10), "1234567890");
  TestGame w;
  newGame(w);
  w.keys({kEnterKey});
  w.type("1234567890");
  w.keys({kEnterKey});
  EXPECT_TRUE(w.runUntilKeysRunOut(editOptions));
  EXPECT_EQ(w.state().options[2], "1234567890");
}

TEST(OptionsEditor, EscWithoutEnterKeepsTheStoredTextAndShowsItAgain) {
  TestGame t;
  newGame(t);
  t.keys({kEnterKey});
  t.type("2000");
  t.keys({kEscKey});
  EXPECT_FALSE(t.runUntilKeysRunOut(editOptions));
  EXPECT_EQ(t.state().options[2], "1500");
  EXPECT_EQ(t.textAt(kOptionsPage, 4, 30, 8), "1500    ");
  EXPECT_TRUE(markers(t).empty());
  // The 2000 was never stored, so the start cash applied on Esc is still 1500.
  for (int p = 1; p <= kSeats; ++p) EXPECT_EQ(t.state().players[p].cash, 1500) << p;
  EXPECT_EQ(t.vm.display.activePage(), 0);
  EXPECT_EQ(t.vm.display.visiblePage(), 0);
}

TEST(OptionsEditor, EscReappliesTheStartValuesOnlyBeforeTheFirstThrow) {
  struct Case {
    const char* cash;
    const char* gameStarted;
    int expectedCash;
  };
  const Case cases[] = {
      {"2000", "", 2000},
      {"2000", "Y", 100},
      // Beyond what the game's integers hold: limited, the text kept as typed.
      {"99999", "", 32767},
      {"-1e9", "", -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cash) + " started=" + c.gameStarted);
    TestGame t;
    newGame(t);
    GameState& s = t.state();
    s.gameStarted = c.gameStarted;
    // Cash 100, one house, one hotel and a pot of 7 differ from the values typed below, so an
    // applied option cannot be mistaken for one left alone.
    for (int p = 1; p <= kSeats; ++p) s.players[p].cash = 100;
    s.bank = Bank{1, 1};
    s.freeParkingPot = 7;
    t.keys({kEnterKey});
    t.type(c.cash);
    t.keys({kEnterKey});
    t.type("20");  // houses
    t.keys({kEnterKey});
    t.type("5");  // hotels
    // The first of these 13 Enters stores the hotels and moves from option 4 to 5; the last one
    // arrives at option 17.
    enters(t, 13);
    t.type("250");  // Free Parking
    t.keys({kEnterKey, kEscKey});
    EXPECT_FALSE(t.runUntilKeysRunOut(editOptions));
    // The limit applies to the number taken from the text, not to the text: 99999 stays stored
    // while the cash becomes 32767.
    EXPECT_EQ(s.options[2], c.cash);
    EXPECT_EQ(s.options[17], "250");
    const bool applied = s.gameStarted.empty();
    for (int p = 1; p <= kSeats; ++p) EXPECT_EQ(s.players[p].cash, c.expectedCash) << p;
    EXPECT_EQ(s.bank.housesLeft, applied ? 20 : 1);
    EXPECT_EQ(s.bank.hotelsLeft, applied ? 5 : 1);
    EXPECT_EQ(s.freeParkingPot, applied ? 250 : 7);
  }
}

TEST(OptionsEditor, EscAlwaysAppliesTheDisplayTimeFactor) {
  struct Case {
    const char* typed;
    int factor;
  };
  // The number is rounded, 2.5 up to 3 and .4 down to 0, then held between -32768 and 32767. Text
  // that is no number counts as 0.
  const Case cases[] = {{"2.5", 3}, {".4", 0}, {"1e10", 32767}, {"-99999", -32768}, {"abc", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TestGame t;
    newGame(t);
    // A started game would block the start values, so this shows that the factor does not depend
    // on it.
    t.state().gameStarted = "Y";
    enters(t, 26);
    t.type(c.typed);
    t.keys({kEnterKey, kEscKey});
    EXPECT_FALSE(t.runUntilKeysRunOut(editOptions));
    EXPECT_EQ(t.state().options[27], c.typed);
    EXPECT_EQ(t.state().displayTimeFactor, c.factor);
  }
  // With .4 every pause of the game is empty.
  TestGame t;
  newGame(t);
  enters(t, 26);
  t.type(".4");
  t.keys({kEnterKey, kEscKey});
  t.runUntilKeysRunOut(editOptions);
  t.game.screen.pause(1800);
  EXPECT_TRUE(t.vm.clock.waits.empty());
}

TEST(MonochromeDisplay, F7AndCtrlF1DoNothingInTheIdleLoopOrAtTheEndOfTurnPrompt) {
  TestGame t(false);
  t.seats({"ANN", "BOB"});
  t.game.screen.locate(17, 1);
  t.game.screen.print("OK");
  // The dump is taken with text on the page, so a switch to another screen or a redraw would show
  // as a difference.
  const std::string screen = t.dump(0);

  // The editor itself returns at once, taking no key.
  t.keys({"5", kEnterKey, kEscKey});
  editOptions(t.game);
  // All three keys are still queued. They have to be cleared, or the idle loop below would read
  // them first.
  EXPECT_EQ(t.vm.keyboard.pending(), 3u);
  t.vm.keyboard.clear();

  t.keys({F(7), CtrlF1(), F(7)});
  EXPECT_TRUE(t.runUntilKeysRunOut(idleLoop));
  EXPECT_EQ(t.dump(0), screen);
  EXPECT_EQ(t.vm.speaker.beeps, 0);

  // At the prompt both only show it again; the space then ends the turn.
  GameState& s = t.state();
  s.lastMover = 1;
  s.lastSquare = 40;
  s.die1 = 1;
  s.die2 = 2;
  // The first two keys each bring the prompt back with another beep, and the space lets finishTurn
  // return with player 2 to move.
  t.keys({F(7), CtrlF1(), " "});
  EXPECT_FALSE(t.runUntilKeysRunOut(finishTurn));
  EXPECT_EQ(s.currentPlayer, 2);
  EXPECT_EQ(t.vm.speaker.beeps, 4);  // the prompt three times, the greeting once
  EXPECT_EQ(s.options, t.game.tables.optionDefaults);
  EXPECT_EQ(t.textAt(0, 1, 1, 1), " ");  // neither the board's nor the options' first row
  EXPECT_EQ(t.vm.display.visiblePage(), 0);
}

}  // namespace
}  // namespace valdo::test
