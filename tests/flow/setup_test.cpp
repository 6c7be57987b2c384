/*
 * Drives the start of a game, from title and help screens through the setup questions to the first
 * game screen, by feeding scripted keys to an in-memory machine and then reading back its screen,
 * speaker, clock, random source and game state. Most tests queue their keys first and then run
 * startUp or askSetupQuestions until it returns or wants a key that isn't there; a script cut
 * short on purpose thus leaves the question under test on the screen. Others call a single step
 * such as createGame, seedRandom or dealProperties directly. Seats, holdings and screen positions
 * count from 1, while the expected lists beside them count from 0.
 */
#include "flow/setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/groups.h"
#include "files/saved_game_format.h"
#include "flow/saved_game.h"
#include "platform/random.h"
#include "support/game_files.h"
#include "support/harness.h"

namespace valdo::test {
namespace {

// What an unused seat's name must hold: names are kept at five characters, so an empty seat is
// five blanks and not an empty string.
const std::string kBlank5 = "     ";
// Esc as a one-character string, so that it can stand among the other entries of a script.
const std::string kEsc1(1, kEsc);

// A folder of this test's own without a saved game, so that "continue a prior game" always
// finds none.
std::string emptyFolder() {
  // The folder is static, so the tests of one run share it; the file is removed at each call, in
  // case an earlier test left one. Removing a file that doesn't exist is no error.
  static const TempFolder folder;
  std::filesystem::remove(folder / "VALDO.DAT");
  return folder.str();
}

// Keys of a script: one key per entry, except that an entry ending in Enter is typed
// character by character (a name).
void script(TestGame& t, const std::vector<std::string>& keys) {
  for (const auto& k : keys) {
    // The size check lets a lone "\r" through as one key press, which is how a script enters an
    // empty name. An entry such as F(1) also goes in whole, as one key.
    if (k.size() > 1 && k.back() == '\r') {
      t.type(k);
    } else {
      t.keys({k});
    }
  }
}

// A game started from the title: two keys for the help screens, then the script.
struct StartedGame {
  // Folder and keys must be in place before the run, which uses them up. The options are captured
  // by reference, which is enough because the lambda is called only within this constructor.
  explicit StartedGame(const std::vector<std::string>& keys, ProgramOptions options = {}) {
    t.game.dir = emptyFolder();
    t.keys({" ", " "});
    script(t, keys);
    ranOut = t.runUntilKeysRunOut([&](Game& g) { startUp(g, options); });
  }
  TestGame t;
  // False when startUp returned by itself; true when it still wanted a key after the last one of
  // the script.
  bool ranOut = false;
};

// One run of the whole dialogue: the keys pressed and the state they must leave behind.
struct DialogueCase {
  const char* what;
  std::vector<std::string> keys;
  // Counts the computer's seat too: two humans and the computer make 3.
  int seatCount;
  std::vector<std::string> names;  // seats 1 to 5
  std::string color;
  int beeps;
  // Whether the 28 properties were handed out at the end of the dialogue.
  bool dealt;
};

TEST(Setup, TheDialogueGivesTheSeatsAsked) {
  const std::string none = kBlank5;
  // Each script has to answer the dialogue to its end, detours included. Where Esc or a wrong key
  // leads back, the later answers must fully replace the earlier ones: after ANN, BOB and CY, an
  // Esc and then ZOE alone, seat 2 is the computer's and seat 3 is blank again.
  const DialogueCase cases[] = {
      {"two humans and the computer",
       {"Y", "N", "2", "ANN\r", "BOB\r", "Y", "N"},
       3,
       {"ANN  ", "BOB  ", "PC", none, none},
       "Y",
       0,
       false},
      {"Esc at the colour question asks it again",
       {kEsc1, "Y", "N", "1", "ZOE\r", "N", "N"},
       1,
       {"ZOE  ", none, none, none, none},
       "Y",
       0,
       false},
      {"wrong keys at the colour question beep",
       {"x", F(1), "N", "N", "1", "ZOE\r", "N", "N"},
       1,
       {"ZOE  ", none, none, none, none},
       "N",
       2,
       false},
      {"Esc at the continuation question goes back to the colour question",
       {"Y", kEsc1, "N", "N", "1", "ZOE\r", "N", "N"},
       1,
       {"ZOE  ", none, none, none, none},
       "N",
       0,
       false},
      {"a wrong key at the continuation question beeps",
       {"Y", "q", "N", "1", "ZOE\r", "N", "N"},
       1,
       {"ZOE  ", none, none, none, none},
       "Y",
       1,
       false},
      {"5 at the count beeps and starts again at the colour question",
       {"Y", "N", "5", "N", "N", "1", "ZOE\r", "N", "N"},
       1,
       {"ZOE  ", none, none, none, none},
       "N",
       1,
       false},
      {"x at the count beeps and starts again at the colour question",
       {"Y", "N", "x", "N", "N", "2", "ZOE\r", "AL\r", "N", "N"},
       2,
       {"ZOE  ", "AL   ", none, none, none},
       "N",
       1,
       false},
      {"Esc at the count goes back to the continuation question",
       {"Y", "N", kEsc1, "N", "1", "ZOE\r", "N", "N"},
       1,
       {"ZOE  ", none, none, none, none},
       "Y",
       0,
       false},
      {"Esc at the computer question asks the count and every name again",
       {"Y", "N", "3", "ANN\r", "BOB\r", "CY\r", kEsc1, "1", "ZOE\r", "Y", "N"},
       2,
       {"ZOE  ", "PC", none, none, none},
       "Y",
       0,
       false},
      {"Y, Esc at the dealing question, then N: no computer",
       {"Y", "N", "1", "ANN\r", "Y", kEsc1, "N", "N"},
       1,
       {"ANN  ", none, none, none, none},
       "Y",
       0,
       false},
      {"Y twice: one computer seat",
       {"Y", "N", "1", "ANN\r", "Y", kEsc1, "Y", "N"},
       2,
       {"ANN  ", "PC", none, none, none},
       "Y",
       0,
       false},
      {"any other key at the computer question: no computer, no beep",
       {"Y", "N", "1", "ANN\r", "x", "N"},
       1,
       {"ANN  ", none, none, none, none},
       "Y",
       0,
       false},
      {"any other key at the dealing question: no dealing",
       {"Y", "N", "1", "ANN\r", "Y", "q"},
       2,
       {"ANN  ", "PC", none, none, none},
       "Y",
       0,
       false},
      {"Y at the dealing question deals",
       {"Y", "N", "2", "ANN\r", "BOB\r", "Y", "Y"},
       3,
       {"ANN  ", "BOB  ", "PC", none, none},
       "Y",
       0,
       true},
      {"names cut to five, padded to five, leading blanks dropped",
       {"Y", "N", "4", "ALEXANDRA\r", "AL\r", "\r", "  BO\r", "Y", "N"},
       5,
       {"ALEXA", "AL   ", none, "BO   ", "PC"},
       "Y",
       0,
       false},
      {"a name with a comma or starting with a quote is typed again",
       {"Y", "N", "1", "A,B\r", "\"Q\r", "ZOE\"\r", "N", "N"},
       1,
       {"ZOE\" ", none, none, none, none},
       "Y",
       0,
       false},
  };
  for (const auto& c : cases) {
    StartedGame g(c.keys);
    const GameState& s = g.t.state();
    // A script that is too short would stop at a question and leave a half-filled state, so this
    // tells a wrong key list from a wrong result.
    EXPECT_FALSE(g.ranOut) << c.what;
    EXPECT_EQ(s.seatCount, c.seatCount) << c.what;
    // All five seats are compared, not just those in play, so a name left over from an abandoned
    // round of questions shows up.
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(s.players[p].name, c.names[p - 1]) << c.what << " " << p;
    EXPECT_EQ(s.colorDisplay, c.color) << c.what;
    EXPECT_EQ(g.t.vm.speaker.beeps, c.beeps) << c.what;
    int owned = 0;
    // Summed over all five seats, so that a property given to a seat not in play would be counted
    // as well.
    for (int p = 1; p <= 5; ++p) owned += s.players[p].propertyCount;
    EXPECT_EQ(owned, c.dealt ? 28 : 0) << c.what;
    // On GO, the seat p stands in slot p.
    for (int p = 1; p <= s.seatCount; ++p) EXPECT_EQ(s.tokenAt[kGo][p], p) << c.what;
    // The computer takes the last seat, and its name is the bare two letters "PC", not padded to
    // five like a typed one. Without it computerSeat() is 0, which is no seat.
    EXPECT_EQ(s.computerSeat(), c.names[s.seatCount - 1] == "PC" ? s.seatCount : 0) << c.what;
  }
}

// The computer was declined here, yet seat 1 is played by it: the beginning of the name decides,
// not the answer to the question.
TEST(Setup, ANameStartingWithPcIsPlayedByTheComputer) {
  StartedGame g({"Y", "N", "2", "PCX\r", "ANN\r", "N", "N"});
  EXPECT_EQ(g.t.state().players[1].name, "PCX  ");
  EXPECT_TRUE(g.t.state().isComputer(1));
  EXPECT_FALSE(g.t.state().isComputer(2));
}

TEST(Setup, EachQuestionStandsOnThePromptLine) {
  const std::vector<std::string> answers = {"Y", "N", "2", "ANN\r", "BOB\r", "N"};
  const std::string prompts[] = {
      "Are You Playing on a Color Computer (Y-N)?",
      "Is this a continuation of a prior game (Y-N)?",
      "How Many Players will be playing (1-4)?",
      "Player  1 , please enter your name.. ",
      "Player  2 , please enter your name.. ",
      "May I play too?",
      "Do you wish to have the properties distributed?",
  };
  // With the first n answers given, the dialogue must be waiting at prompts[n]. For n = 3 the
  // answers are Y, N and 2, and the question is player 1's name. There is one more prompt than
  // answers, hence the <=.
  for (std::size_t n = 0; n <= answers.size(); ++n) {
    TestGame t;
    t.game.dir = emptyFolder();
    script(t, std::vector<std::string>(answers.begin(), answers.begin() + n));
    // Called without the title and help screens, so the script has no leading blanks. True is
    // expected because each of these scripts ends before the dialogue does.
    EXPECT_TRUE(t.runUntilKeysRunOut(askSetupQuestions)) << n;
    EXPECT_EQ(t.textAt(0, 23, 1, static_cast<int>(prompts[n].size())), prompts[n]) << n;
    EXPECT_EQ(t.attrAt(0, 23, 1), 0x0F) << n;
  }
}

TEST(Setup, RefusedNamesSayRedoFromStart) {
  TestGame t;
  // The refused name is the last entry, so the run stops with the refusal still on the screen.
  script(t, {"Y", "N", "1", "\"Q\r"});
  EXPECT_TRUE(t.runUntilKeysRunOut(askSetupQuestions));
  // The refusal on the line below the typing, the prompt's blank shown again below it.
  EXPECT_EQ(t.textAt(0, 23, 1, 16), "?Redo from start");
  EXPECT_EQ(t.vm.display.cursorRow(), 24);
  EXPECT_EQ(t.vm.display.cursorCol(), 2);
}

// A clock that notes the prompt line at every pause.
class PromptLineClock final : public Clock {
 public:
  // Keeps a reference only, so the display must outlive the clock.
  explicit PromptLineClock(const Display& d) : display_(d) {}
  // Returns at once, so the test doesn't really wait. The screen is read at the moment of the
  // pause because the next question may overwrite the message.
  void wait(long units) override {
    std::string row;
    // Only the first 60 columns are kept; a message longer than that could not match in the
    // comparison below.
    for (int c = 1; c <= 60; ++c) row += static_cast<char>(display_.cell(0, 23, c).ch);
    seen.push_back({units, row});
  }
  int secondsSinceMidnight() override { return 0; }
  std::vector<std::pair<long, std::string>> seen;

 private:
  const Display& display_;
};

TEST(Setup, AMissingSavedGameIsSaidAndANewGameCanStart) {
  // The machine is put together by hand here because it needs the recording clock in place of the
  // usual one. The order matters: the clock refers to the display in vm, and the machine to both.
  VirtualMachine vm;
  PromptLineClock clock(vm.display);
  Machine machine{vm.display, vm.keyboard, vm.speaker, clock, vm.random, vm.presenter};
  Game game(machine);
  game.dir = emptyFolder();
  std::string message;
  // Fetches the wording to compare with from the check itself. The assertion ends the test if a
  // saved game is found, since there would then be no refusal to look for.
  ASSERT_FALSE(checkSavedGame(game, message));
  // The keyboard takes single keys, so the name is "A" and then Enter. The last five keys are one
  // player, that name, no computer and no dealing.
  for (const char* k : {" ", " ", "Y", "Y", "Y", "N", "1", "A", "\r", "N", "N"})
    vm.keyboard.push(k);
  // Called directly and not through runUntilKeysRunOut, so the keys above must carry it to its
  // end.
  startUp(game, {});
  // The title's pause, then the message twice, each standing for 1500 at the factor of 2.
  ASSERT_EQ(clock.seen.size(), 3u);
  EXPECT_EQ(clock.seen[0].first, 3000);
  for (int i : {1, 2}) {
    EXPECT_EQ(clock.seen[i].first, 3000);
    // The recorded row is padded with the rest of the line, so only as many characters as the
    // message has are compared.
    EXPECT_EQ(clock.seen[i].second.substr(0, message.size()), message);
  }
  EXPECT_EQ(game.state.seatCount, 1);
  EXPECT_EQ(game.state.players[1].name, "A    ");
}

// A game cut short left its automatic save: it is offered before the saved game of F10, which
// stays where it was whatever is answered. It goes on where it stood: the seat to move, the
// doubles it has thrown.
TEST(Setup, AnInterruptedGameIsOfferedBeforeTheSavedOne) {
  TempFolder folder;
  TestGame interrupted;
  // The two games differ in seat count, names, cash and position, so that each expectation below
  // can tell which file was read.
  interrupted.seats({"ANN", "BOB", "PC"}).cash(2, 1234).at(2, 17);
  interrupted.state().currentPlayer = 2;
  interrupted.state().lastThrower = 2;
  interrupted.state().doublesCount = 2;
  TestGame saved;
  saved.seats({"EVE", "PC"});
  saved.state().currentPlayer = 2;  // never saved: a saved game starts with seat 1
  // Both files lie in the same folder, each written in its own format: the automatic save also
  // carries the seat to move and the doubles thrown.
  writeFile(folder / "VALDO.AUT", writeAutoSave(interrupted.state()));
  writeFile(folder / "VALDO.DAT", writeSavedGame(saved.state()));
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int seatCount;
    std::string firstName;
  };
  const Case cases[] = {
      {"Y continues the interrupted game", {"Y", "Y"}, 3, "ANN  "},
      {"N asks for the saved game", {"Y", "N", "Y"}, 2, "EVE  "},
      {"Esc goes back to the colour", {"Y", kEsc1, "Y", "Y"}, 3, "ANN  "},
  };
  // The cases share the folder and run in order, so the third also shows that answering N in the
  // second did not do away with the automatic save.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.game.dir = folder.str();
    t.keys({" ", " "});
    script(t, c.keys);
    // Stays 0 if the keys run out before startUp returns. As 0 is no seat, both expectations below
    // then fail.
    int seatToMove = 0;
    t.runUntilKeysRunOut([&](Game& g) { seatToMove = startUp(g, {}); });
    EXPECT_EQ(t.state().seatCount, c.seatCount);
    EXPECT_EQ(t.state().players[1].name, c.firstName);
    // Three seats can only come from the interrupted game; the saved one has two.
    if (c.seatCount == 3) {
      EXPECT_EQ(t.state().players[2].cash, 1234);
      EXPECT_EQ(t.state().players[2].position, 17);
      EXPECT_EQ(seatToMove, 2);
      EXPECT_EQ(t.state().lastThrower, 2);
      EXPECT_EQ(t.state().doublesCount, 2);
    } else {
      EXPECT_EQ(seatToMove, 1);
    }
  }
  // The keys end right after the colour question, so the offer of the interrupted game is still on
  // the screen to be read.
  TestGame t;
  t.game.dir = folder.str();
  t.keys({" ", " ", "Y"});
  t.runUntilKeysRunOut([&](Game& g) { startUp(g, {}); });
  EXPECT_EQ(t.row(0, 23).substr(0, 45), "Continue the game that was interrupted (Y-N)?");
  EXPECT_EQ(t.row(0, 24).substr(0, 69),
            "N starts a new game, which replaces this one when its first turn ends");
  // Compared as a whole with freshly written contents, so any change to the saved game during the
  // runs above would show.
  EXPECT_EQ(readFile(folder / "VALDO.DAT"), writeSavedGame(saved.state()));
}

TEST(Setup, TheTitleScreen) {
  TestGame t;
  showTitleScreen(t.game);
  struct Text {
    int row, col;
    std::string text;
    std::uint8_t attr;
  };
  const Text texts[] = {
      {9, 30, "V A L D O R I N  IV", 0x8F},
      {11, 38, "b y", 0x0C},
      {13, 30, "V a l d o r i n   I V", 0x0E},
      {15, 26, "p r o j e c t   c o n t r i b u t o r s", 0x0E},
      {17, 26, "Comments and suggestions: please", 0x09},
      {18, 33, "see the README.", 0x09},
  };
  for (const auto& x : texts) {
    EXPECT_EQ(t.textAt(0, x.row, x.col, static_cast<int>(x.text.size())), x.text);
    // In text mode the high bit of an attribute means blinking as long as blinking is switched on:
    // 0x8F is bright white on black, blinking. That is why the mode is checked after the loop.
    EXPECT_EQ(t.attrAt(0, x.row, x.col), x.attr) << x.text;
  }
  EXPECT_TRUE(t.vm.display.blink());
  EXPECT_FALSE(t.vm.display.cursorVisible());
}

TEST(Setup, TheHelpScreensFollowThePause) {
  TestGame t;
  // One key gets past the first wait, so the run stops at the second one with that screen still
  // standing.
  t.keys({" "});
  EXPECT_TRUE(t.runUntilKeysRunOut([](Game& g) { startUp(g, {}); }));
  // The title's pause at the fixed factor 2, then bright backgrounds for the rest of the run.
  EXPECT_EQ(t.vm.clock.waits, (std::vector<long>{3000}));
  EXPECT_FALSE(t.vm.display.blink());
  EXPECT_EQ(t.textAt(0, 1, 34, 11), "VALDORIN IV");
  EXPECT_EQ(t.attrAt(0, 1, 34), 0x0A);
  EXPECT_EQ(t.row(0, 2), std::string(80, ' '));
  EXPECT_EQ(t.row(0, 3).substr(0, 76),
            "Up to 4 people can play. The rules are the same as the board valdorin game. ");
  EXPECT_EQ(t.row(0, 20),
            "function key menu will also appear during the game to remind you of "
            "their uses. ");
  EXPECT_EQ(t.textAt(0, 24, 1, 28), "Press any key to continue...");
  EXPECT_EQ(t.attrAt(0, 24, 1), 0x0F);

  TestGame third;
  third.keys({" ", " "});
  EXPECT_TRUE(third.runUntilKeysRunOut([](Game& g) { startUp(g, {}); }));
  EXPECT_EQ(third.textAt(0, 3, 1, 78),
            "     <CTRL><F1> - Game Options.  Used to change the game rules or the level of");
  EXPECT_EQ(third.textAt(0, 21, 1, 76),
            "             the winner is.  An option is provided to save the current game.");
  EXPECT_EQ(third.row(0, 24), std::string(80, ' '));
  EXPECT_EQ(third.textAt(0, 23, 1, 42), "Are You Playing on a Color Computer (Y-N)?");
}

TEST(Setup, CreatingTheGame) {
  TestGame t;
  // Clock, name, sound, option and high score are all set to something other than a new game's
  // values beforehand, so that the checks after createGame prove a reset and not just an untouched
  // default.
  t.vm.clock.timeOfDay = 14 * 3600 + 37 * 60 + 45;  // 14:37:45
  t.state().players[1].name = "ANN  ";
  t.state().soundOn = 0;
  t.state().options.set(2, "900");
  t.game.highScores[1][1] = {"WINNER", 3000};
  SetupAnswers answers;
  answers.humanCount = 1;
  answers.computerPlays = true;
  createGame(t.game, answers, {});
  const GameState& s = t.state();
  EXPECT_EQ(t.textAt(0, 12, 15, 52), "Please wait a moment while I generate the game board");
  EXPECT_FALSE(t.vm.display.cursorVisible());
  // One human and the computer.
  EXPECT_EQ(s.seatCount, 2);
  EXPECT_EQ(s.soundOn, 1);
  EXPECT_EQ(s.players[1].cash, 1500);  // the default options again
  EXPECT_EQ(s.tokenAt[kGo][1], 1);
  EXPECT_EQ(s.tokenAt[kGo][2], 2);
  EXPECT_EQ(t.game.highScores[1][1].holder, "      ");
  EXPECT_EQ(t.game.highScores[1][1].score, 0);
  // Seeded from the units digit of the minute.
  FastRandom seven(7);
  // Comparing the next number also shows that createGame drew none after seeding; the two
  // sequences would otherwise be out of step.
  EXPECT_EQ(t.vm.random.next(), seven.next());

  // A resumed game knows no seats until its file is read; monochrome turns the colours grey.
  TestGame r;
  // The human count is set to 2 on purpose: with a continuation answer of Y it must be ignored.
  SetupAnswers resume;
  resume.colorAnswer = "N";
  resume.continuationAnswer = "Y";
  resume.humanCount = 2;
  createGame(r.game, resume, {});
  EXPECT_EQ(r.state().seatCount, 0);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(r.state().tokenAt[kGo][p], 0);
  EXPECT_EQ(r.state().colorDisplay, "N");
  EXPECT_EQ(r.game.tables.colorMap[41], 7);
  EXPECT_EQ(r.game.square(39).color, 0);
}

TEST(Setup, SeedsFromTheMinutesUnitsDigitUnlessGivenASeed) {
  struct Case {
    int timeOfDay;
    std::optional<std::uint64_t> seed;
    std::uint64_t expected;
  };
  // 12:37:45 is 45465 seconds, or 757 whole minutes, which end in 7. Whole hours add multiples of
  // 60 and never change that digit, so 3:07:02 gives 7 too. The last case would also give 7 by the
  // clock, but the given seed 1234 wins.
  const Case cases[] = {
      {12 * 3600 + 37 * 60 + 45, std::nullopt, 7},
      {3 * 3600 + 7 * 60 + 2, std::nullopt, 7},  // the same digit, the same game
      {23 * 3600 + 59 * 60 + 59, std::nullopt, 9},
      {0, std::nullopt, 0},
      {10 * 3600 + 50 * 60, std::nullopt, 0},
      {12 * 3600 + 37 * 60, 1234, 1234},
  };
  for (const auto& c : cases) {
    TestGame t;
    t.vm.clock.timeOfDay = c.timeOfDay;
    ProgramOptions options;
    options.seed = c.seed;
    seedRandom(t.game, options);
    // A generator's seed can't be read back here, so a second one with the expected seed is made
    // and the first numbers compared.
    FastRandom expected(c.expected);
    EXPECT_EQ(t.vm.random.next(), expected.next()) << c.timeOfDay;
  }
}

TEST(Setup, StartsOnTheGameScreenWithTheCardOfGo) {
  StartedGame g({"Y", "N", "1", "ANN\r", "Y", "N"});
  const TestGame& t = g.t;
  // Lengths are counted in screen cells, not bytes: these 26 cells are frame characters that take
  // three bytes each in UTF-8.
  EXPECT_EQ(t.textAt(0, 1, 1, 26), "╔════════════════════════╗");
  EXPECT_EQ(t.textAt(0, 14, 1, 1), "║");
  EXPECT_EQ(t.textAt(0, 15, 1, 26), "╚════════════════════════╝");
  EXPECT_EQ(t.textAt(0, 1, 40, 1), "┌");
  EXPECT_EQ(t.textAt(0, 1, 79, 1), "┐");
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(t.textAt(0, row, 40, 1), "│") << row;
    EXPECT_EQ(t.textAt(0, row, 79, 1), "│") << row;
  }
  // The bottom edge is a corner, 38 line pieces and a corner: 40 cells, from column 40 to column
  // 79.
  EXPECT_EQ(
      t.textAt(0, 24, 40, 40), "└" + [] {
        std::string line;
        for (int i = 0; i < 38; ++i) line += "─";
        return line;
      }() + "┘");
  EXPECT_EQ(t.textAt(0, 25, 1, 5), "1-Nxt");
  // The card of GO, with both seats standing there.
  EXPECT_EQ(t.textAt(0, 4, 13, 1), ".");
  // The names of the seats standing on the square share one line of the card, six columns apart.
  EXPECT_EQ(t.textAt(0, 2, 2, 5), "ANN  ");
  EXPECT_EQ(t.textAt(0, 2, 8, 2), "PC");
  EXPECT_EQ(g.t.state().shownDeedSquare, kGo);
  EXPECT_EQ(g.t.state().currentSquare, kGo);
  EXPECT_FALSE(t.vm.display.blink());
}

// Dealing, with all 28 draws scripted.
struct DealCase {
  const char* what;
  std::vector<double> draws;
  std::vector<std::vector<int>> holdings;  // per seat, sorted
};

TEST(Setup, DealsTheDrawnSquaresToTheSeatsInTurn) {
  const std::vector<double> firstEveryTime(28, 0.0);
  // Just below 1, so that the pick is the last square left and not one past the end: 0.999 times
  // 28 is 27.97, index 27.
  const std::vector<double> lastEveryTime(28, 0.999);
  // 0.5 of 28 is index 14, the 15th square, 21, for seat 1. Then 0.0 gives square 1 to seat 2, and
  // 0.99 of 26 is 25.74, index 25, the last one, 39, for seat 3. Zeros fill up the remaining
  // draws.
  std::vector<double> mixed = {0.5, 0.0, 0.99};
  mixed.resize(28, 0.0);
  const DealCase cases[] = {
      {"always the first square left",
       firstEveryTime,
       {{1, 6, 11, 14, 18, 23, 26, 29, 34, 39},
        {3, 8, 12, 15, 19, 24, 27, 31, 35},
        {5, 9, 13, 16, 21, 25, 28, 32, 37}}},
      {"always the last square left",
       lastEveryTime,
       {{6, 12, 16, 23, 27, 32, 39},
        {5, 11, 15, 21, 26, 31, 37},
        {3, 9, 14, 19, 25, 29, 35},
        {1, 8, 13, 18, 24, 28, 34}}},
      {"the 15th, then the first, then the 26th of 26",
       mixed,
       {{21, 3, 8, 12, 15, 19, 25, 28, 32, 37},
        {1, 5, 9, 13, 16, 23, 26, 29, 34},
        {39, 6, 11, 14, 18, 24, 27, 31, 35}}},
  };
  for (const auto& c : cases) {
    TestGame t;
    const int seats = static_cast<int>(c.holdings.size());
    if (seats == 3) {
      t.seats({"ANN", "BOB", "PC"});
    } else {
      t.seats({"ANN", "BOB", "CY", "PC"});
    }
    for (double r : c.draws) t.randoms({r});
    dealProperties(t.game);
    // Exactly one draw for each property: a square already dealt is never drawn again and
    // rejected.
    EXPECT_EQ(t.vm.random.draws, 28) << c.what;
    for (int p = 1; p <= seats; ++p) {
      std::vector<int> expected = c.holdings[p - 1];
      // Only the expected list is sorted. The seat's own holdings are taken as they are, so they
      // must already be in ascending order whatever the order of the draws.
      std::sort(expected.begin(), expected.end());
      const Player& pl = t.state().players[p];
      // Holdings start at index 1; entry 0 is not a property.
      std::vector<int> got(pl.holdings.begin() + 1, pl.holdings.begin() + 1 + pl.propertyCount);
      EXPECT_EQ(got, expected) << c.what << ", seat " << p;
      // Ownership can be asked from the square as well as from the seat's list, and the two must
      // agree.
      for (int sq : got) EXPECT_EQ(t.state().ownerOf(sq), p) << c.what << ", square " << sq;
      // Dealt properties cost nothing: the starting cash is untouched.
      EXPECT_EQ(pl.cash, 1500) << c.what;
    }
  }
}

TEST(Setup, DealingSplitsTheSquaresAndMarksCompleteGroups) {
  struct Split {
    std::vector<std::string> names;
    std::vector<int> counts;
  };
  // What doesn't divide evenly goes to the first seats, one each: 28 among five is 5 each with 3
  // over, so 6, 6, 6, 5, 5.
  const Split splits[] = {
      {{"ANN", "BOB", "PC"}, {10, 9, 9}},
      {{"ANN", "BOB", "CY", "DI", "PC"}, {6, 6, 6, 5, 5}},
      {{"ANN", "BOB"}, {14, 14}},
  };
  for (const auto& split : splits) {
    TestGame t;
    // One line for each table size used above; a split with another number of names needs its own
    // line here, or no seats are set.
    if (split.names.size() == 3) t.seats({"ANN", "BOB", "PC"});
    if (split.names.size() == 5) t.seats({"ANN", "BOB", "CY", "DI", "PC"});
    if (split.names.size() == 2) t.seats({"ANN", "BOB"});
    // No draws are scripted, since the counts depend only on the turns and not on which squares
    // come up.
    dealProperties(t.game);
    for (std::size_t p = 1; p <= split.counts.size(); ++p) {
      EXPECT_EQ(t.state().players[p].propertyCount, split.counts[p - 1]) << p;
    }
  }
  // One seat gets everything: every street marked, the holdings in order.
  TestGame solo;
  solo.seats({"ANN"});
  solo.state().soundOn = 0;
  dealProperties(solo.game);
  const Player& ann = solo.state().players[1];
  // Asserted rather than expected, because the lines below read all 28 entries.
  ASSERT_EQ(ann.propertyCount, 28);
  EXPECT_TRUE(std::is_sorted(ann.holdings.begin() + 1, ann.holdings.begin() + 29));
  for (int i = 1; i <= 28; ++i) {
    const int sq = ann.holdings[i];
    // A square with a next one in its group counts as a street.
    const bool street = solo.game.square(sq).groupNext != 0;
    // Seat 1 owns everything, so each street's group is complete and its code is 11. The other
    // squares keep the plain seat number 1, although they are all in one hand too.
    EXPECT_EQ(solo.state().deeds[sq].ownerCode, street ? 11 : 1) << sq;
  }
}

}  // namespace
}  // namespace valdo::test
