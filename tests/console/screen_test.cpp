#include "console/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/harness.h"

namespace valdo::test {
namespace {

TEST(WaitKey, FoldsOnlyYAndN) {
  TestGame t;
  t.keys({"y", "n", "a", "Y", F(3)});
  Screen& scr = t.game.screen;
  EXPECT_EQ(scr.waitKey(), "Y");
  EXPECT_EQ(scr.waitKey(), "N");
  EXPECT_EQ(scr.waitKey(), "a");
  EXPECT_EQ(scr.waitKey(), "Y");
  EXPECT_EQ(scr.waitKey(), F(3));
  EXPECT_EQ(scr.lastKey(), F(3));
  EXPECT_EQ(keyCode(scr.lastKey()), kF3);
  EXPECT_THROW(scr.waitKey(), KeysExhausted);
}

// A terminal key with two meanings (xterm's Alt+O arrives as "ï") is Ctrl+F1 where the game
// waits for a key and the letter in a typed name.
TEST(Keys, ASingleKeyAndTypedTextEachTakeTheirMeaning) {
  TestGame t;
  Screen& scr = t.game.screen;
  const std::string iDiaeresis = "\x8b";
  t.vm.keyboard.push(iDiaeresis, CtrlF1());
  EXPECT_EQ(scr.waitKey(), CtrlF1());
  t.vm.keyboard.push(iDiaeresis, CtrlF1());
  EXPECT_EQ(scr.pollKey(), CtrlF1());
  t.type("LO");
  t.vm.keyboard.push(iDiaeresis, CtrlF1());
  t.vm.keyboard.push("\xf1", F(1));
  t.keys({kEnterKey});
  EXPECT_EQ(scr.readLine(), "LO\x8b\xf1");
}

// Every dialogue asks again after each refused key, and its own steps come in a fixed order
// around the beep: a step after every key comes before the beep, a step after another key
// after it.
TEST(AskYesNo, AsksUntilYOrNWithEachQuirkInItsPlace) {
  struct Case {
    std::vector<std::string> keys;
    bool yes;
    std::string steps;  // a: asked, k: after a key, o: after another key
  };
  const Case cases[] = {
      {{"y"}, true, "ak"},
      {{"N"}, false, "ak"},
      {{"x", kEnterKey, "n"},
       false,
       "ako"
       "ako"
       "ak"},
      {{F(3), "Y"},
       true,
       "ako"
       "ak"},
  };
  for (const Case& c : cases) {
    TestGame t;
    for (const std::string& key : c.keys) t.vm.keyboard.push(key);
    std::string steps;
    auto refused = [&] { return static_cast<int>(std::count(steps.begin(), steps.end(), 'o')); };
    const bool yes = t.game.screen.askYesNo([&] { steps += 'a'; },
                                            {.afterKey =
                                                 [&] {
                                                   EXPECT_EQ(t.vm.speaker.beeps, refused());
                                                   steps += 'k';
                                                 },
                                             .afterOther =
                                                 [&] {
                                                   EXPECT_EQ(t.vm.speaker.beeps, refused() + 1);
                                                   steps += 'o';
                                                 }});
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(t.vm.speaker.beeps, refused());
  }
  // Without quirks: asked again after a beep.
  TestGame t;
  t.keys({"q", "Y"});
  int asked = 0;
  EXPECT_TRUE(t.game.screen.askYesNo([&] { ++asked; }));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(t.vm.speaker.beeps, 1);
}

TEST(ReadLine, EchoesEditsAndDropsLeadingBlanks) {
  TestGame t;
  Screen& scr = t.game.screen;
  scr.locate(23, 1);
  t.type("  ABX").keys({kBackspaceKey}).type("C").keys({kEnterKey});
  EXPECT_EQ(scr.readLine(" "), "ABC");
  EXPECT_EQ(t.textAt(0, 23, 1, 8), "   ABC  ");
  // The cursor stays behind the typing.
  EXPECT_EQ(t.vm.display.cursorRow(), 23);
  EXPECT_EQ(t.vm.display.cursorCol(), 7);
}

TEST(ReadLine, BackspaceAtTheStartDoesNothingAndExtendedKeysAreIgnored) {
  TestGame t;
  Screen& scr = t.game.screen;
  scr.locate(10, 5);
  t.keys({kBackspaceKey, F(1), "x", kEnterKey});
  EXPECT_EQ(scr.readLine(), "x");
  EXPECT_EQ(t.textAt(0, 10, 1, 6), "    x ");
}

TEST(ReadLine, BackspaceTakesBackTypingThatWrappedPastColumn80) {
  TestGame t;
  Screen& scr = t.game.screen;
  scr.locate(5, 78);
  t.type("ABCD").keys({kBackspaceKey, kBackspaceKey}).type("X").keys({kEnterKey});
  EXPECT_EQ(scr.readLine({}, Display::kCols), "ABX");
  EXPECT_EQ(t.textAt(0, 5, 78, 3), "ABX");
  EXPECT_EQ(t.textAt(0, 6, 1, 1), " ");
  // Esc wipes the whole typing.
  scr.locate(8, 1);
  t.type("HELLO").keys({kEscKey}).type("OK").keys({kEnterKey});
  EXPECT_EQ(scr.readLine(), "OK");
  EXPECT_EQ(t.textAt(0, 8, 1, 6), "OK    ");
}

// A long answer in the message area stops at its right edge: the frame at column 40 stays.
TEST(ReadLine, AnAnswerStopsAtTheEdgeOfTheMessageAreaWithABeep) {
  TestGame t;
  Screen& scr = t.game.screen;
  scr.locate(20, 40);
  scr.print("|");
  scr.locate(20, 1);
  t.type(std::string(64, 'W')).keys({kBackspaceKey}).type("XY").keys({kEnterKey});
  EXPECT_EQ(scr.readLine("TRADE WITH WHO..."), std::string(21, 'W') + "X");
  EXPECT_EQ(t.textAt(0, 20, 1, 40), "TRADE WITH WHO..." + std::string(21, 'W') + "X|");
  EXPECT_EQ(t.vm.speaker.beeps, 64 - 22 + 1);  // every W past the edge, and the Y
  EXPECT_EQ(t.row(0, 21), std::string(80, ' '));
}

TEST(ReadLine, RefusesACommaAndAsksAgain) {
  TestGame t;
  Screen& scr = t.game.screen;
  scr.locate(5, 1);
  scr.print("NAME?");
  t.type("A,B").keys({kEnterKey}).type("AB").keys({kEnterKey});
  EXPECT_EQ(scr.readLine(" "), "AB");
  EXPECT_EQ(t.textAt(0, 5, 1, 10), "NAME? A,B ");
  EXPECT_EQ(t.textAt(0, 6, 1, 16), "?Redo from start");
  EXPECT_EQ(t.textAt(0, 7, 1, 4), " AB ");
}

TEST(ReadInteger, TakesOneWholeNumberInRange) {
  TestGame t;
  Screen& scr = t.game.screen;
  scr.locate(1, 1);
  t.type("12x").keys({kEnterKey}).type("40000").keys({kEnterKey}).type("-250").keys({kEnterKey});
  EXPECT_EQ(scr.readInteger("$"), -250);
  EXPECT_EQ(t.textAt(0, 2, 1, 16), "?Redo from start");
  EXPECT_EQ(t.textAt(0, 4, 1, 16), "?Redo from start");
  EXPECT_EQ(t.textAt(0, 5, 1, 5), "$-250");
  t.keys({kEnterKey});
  EXPECT_EQ(scr.readInteger(), 0);
}

TEST(ReadNumber, TheLeadingNumberRoundedAndNothingNumericIsZero) {
  const struct {
    const char* typed;
    int value;
  } cases[] = {{"3", 3}, {"2.5", 3}, {"-2.5", -3}, {"  7 HOUSES", 7}, {"ALL", 0}, {"", 0}};
  for (const auto& c : cases) {
    TestGame t;
    t.type(c.typed).keys({kEnterKey});
    EXPECT_EQ(t.game.screen.readNumber("HOW MANY..."), c.value) << '"' << c.typed << '"';
  }
}

TEST(MessageArea, ClearsRows17To23OnlyUpToColumn39) {
  TestGame t;
  Screen& scr = t.game.screen;
  for (int r = 16; r <= 24; ++r) {
    scr.locate(r, 1);
    scr.print(std::string(79, 'x'));
  }
  scr.setColor(15, 1);
  scr.clearMessageArea();
  EXPECT_EQ(t.vm.display.cursorRow(), 17);
  EXPECT_EQ(t.vm.display.cursorCol(), 1);
  EXPECT_EQ(t.textAt(0, 16, 1, 2), "xx");
  EXPECT_EQ(t.textAt(0, 24, 1, 2), "xx");
  for (int r = 17; r <= 23; ++r) {
    EXPECT_EQ(t.textAt(0, r, 1, 40), std::string(39, ' ') + "x") << r;
    EXPECT_EQ(t.attrAt(0, r, 39), 0x1F);
  }
  scr.clearPromptLine();
  EXPECT_EQ(t.textAt(0, 23, 1, 61), std::string(60, ' ') + "x");
  EXPECT_EQ(t.vm.display.cursorRow(), 23);
}

TEST(Pause, ScalesByTheDisplayTimeFactor) {
  TestGame t;
  t.state().displayTimeFactor = 2;
  t.game.screen.pause(1000);
  t.state().displayTimeFactor = 0;
  t.game.screen.pause(1000);
  t.state().displayTimeFactor = -3;
  t.game.screen.pause(1000);
  t.game.screen.pauseUnscaled(1600);
  EXPECT_EQ(t.vm.clock.waits, (std::vector<long>{2000, 1600}));
}

// Where the game page is not kept, a number picture only moves the cursor, and it must move
// it exactly as far as printing it does: across column 80, onto the next row, and with the
// wider text of a number too wide for its field.
TEST(PrintUsing, WithoutCellsTheCursorEndsWhereThePrintedTextLeavesIt) {
  struct Case {
    int row, col;
    const char* picture;
    double number;
    bool lineFeed;
  };
  const Case cases[] = {
      {5, 10, "RENT.................$$###", 22, false},
      {5, 60, "RENT.................$$###", 22, false},  // ends in column 80
      {5, 61, "RENT.................$$###", 22, false},  // wraps
      {5, 70, "$$###", 123456, true},                    // too wide, wraps, line feed
      {24, 75, "$$######-", -250, false},                // wraps at the bottom: scrolls
      {24, 72, "YOU NOW HAVE $####", 1e9, true},
      {3, 3, "no field", 5, true},
      {3, 73, "##", 7, false},
  };
  for (const Case& c : cases) {
    TestGame full;
    TestGame headless;
    headless.vm.display = Display(true, Display::KeepOnly{1});
    for (TestGame* t : {&full, &headless}) {
      t->game.screen.locate(c.row, c.col);
      t->game.screen.printUsing(c.picture, c.number, c.lineFeed);
      t->game.screen.printUsing(c.picture, c.number, c.lineFeed);
    }
    EXPECT_EQ(headless.vm.display.cursorRow(), full.vm.display.cursorRow()) << c.picture;
    EXPECT_EQ(headless.vm.display.cursorCol(), full.vm.display.cursorCol()) << c.picture;
    // Printing again right behind the first text shows a pending wrap was kept as well.
    for (TestGame* t : {&full, &headless}) t->game.screen.print("x");
    EXPECT_EQ(headless.vm.display.cursorRow(), full.vm.display.cursorRow()) << c.picture;
    EXPECT_EQ(headless.vm.display.cursorCol(), full.vm.display.cursorCol()) << c.picture;
  }
}

TEST(SetColor, ForegroundsFrom16SetTheTopBit) {
  TestGame t;
  t.game.screen.setColor(16, 12);
  EXPECT_EQ(t.vm.display.attr(), 0xC0);
  t.game.screen.setColor(31, 0);
  EXPECT_EQ(t.vm.display.attr(), 0x8F);
  t.game.screen.setColor(10, 0);
  EXPECT_EQ(t.vm.display.attr(), 0x0A);
}

}  // namespace
}  // namespace valdo::test
