// The game in tmux, as players see it: the screens, a dealt game of two people and the
// computer, a move read off the dice, the board and options pages, saving, continuing and the
// end of the game. Every test runs under each terminal description below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "e2e/game_driver.h"

namespace valdo::e2e {
namespace {

using Colours = TerminalKind::Colours;

const TerminalKind kTerminals[] = {
    {"Xterm256", "xterm-256color", Colours::Palette256, true},
    {"Xterm16", "valdo-16color", Colours::Sixteen, false,
     "valdo-16color|xterm with sixteen colours,\n"
     "\tcolors#16, pairs#256,\n"
     "\tsetab=\\E[%?%p1%{8}%<%t%p1%{40}%+%e%p1%{92}%+%;%dm,\n"
     "\tsetaf=\\E[%?%p1%{8}%<%t%p1%{30}%+%e%p1%{82}%+%;%dm,\n"
     "\tuse=xterm-color,\n"},
    {"Xterm8", "xterm-color", Colours::Eight, false},
    {"LinuxConsole", "linux", Colours::Eight, true},
    {"Monochrome", "xterm-mono", Colours::None, false},
};

class GameInTerminal : public testing::TestWithParam<TerminalKind> {
 protected:
  void SetUp() override {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    env = {"TERM=" + GetParam().term};
    if (!GetParam().source.empty()) {
      // A description of our own, found through TERMINFO as the game is started.
      {
        std::ofstream source(dir.file("terminal.src"));
        source << GetParam().source;
      }
      const RunResult compiled = run({"tic", "-o", dir.file("terminfo"), dir.file("terminal.src")});
      ASSERT_EQ(compiled.status, 0) << compiled.output;
      env.push_back("TERMINFO=" + dir.file("terminfo"));
    }
  }
  // The game started in a fresh pane, files in the test's own folder.
  std::unique_ptr<TmuxPane> start(const std::vector<std::string>& extra = {}) {
    return std::make_unique<TmuxPane>(valdoCommand(env, dir.file(""), extra), dir);
  }
  // A new game of ANN, BOB and the computer with the properties dealt.
  std::unique_ptr<TmuxPane> startDealtGame() {
    auto pane = start();
    passHelpScreens(*pane);
    setUpNewGame(*pane, {"ANN", "BOB"}, true, true);
    return pane;
  }

  ScratchDir dir;
  std::vector<std::string> env;
  const Tables tables = loadTables();
};

TEST_P(GameInTerminal, TitleAndHelpScreens) {
  // One pause unit of a millisecond keeps the title up for three seconds.
  auto pane = start({"--pause-unit", "1"});
  CapturedScreen s = pane->waitForTextAt(9, 30, "V A L D O R I N  IV");
  // White, blinking: blinking is still on while the title shows.
  EXPECT_TRUE(showsForeground(s.cell(9, 30), 15, GetParam()));
  EXPECT_EQ(s.cell(9, 30).blink, GetParam().blink);
  EXPECT_EQ(s.text(11, 38, 3), "b y");
  EXPECT_TRUE(showsForeground(s.cell(11, 38), 12, GetParam()));

  s = pane->waitForTextAt(1, 34, "VALDORIN IV");
  EXPECT_TRUE(showsForeground(s.cell(1, 34), 10, GetParam()));
  s = pane->waitForTextAt(24, 1, "Press any key to continue...");
  EXPECT_TRUE(showsForeground(s.cell(24, 1), 15, GetParam()));

  pane->keys({"Enter"});
  s = pane->waitForTextAt(3, 1,
                          "Up to 4 people can play. The rules are the same as the board "
                          "valdorin game.");
  EXPECT_EQ(s.line(20),
            "function key menu will also appear during the game to remind you of their uses.");
  EXPECT_TRUE(showsForeground(s.cell(3, 1), 10, GetParam()));

  pane->keys({"Enter"});
  s = pane->waitForTextAt(23, 1, kColourQuestion);
  EXPECT_EQ(s.line(3),
            "     <CTRL><F1> - Game Options.  Used to change the game rules or the level of");
  EXPECT_EQ(s.line(21),
            "             the winner is.  An option is provided to save the current game.");
  EXPECT_TRUE(showsForeground(s.cell(23, 1), 15, GetParam()));
}

TEST_P(GameInTerminal, SetupWithEscBackDealsTheProperties) {
  auto pane = start();
  passHelpScreens(*pane);
  answer(*pane, kColourQuestion, "y");
  answer(*pane, kContinueQuestion, "n");
  // Esc goes back a question, and the answers start again from there.
  answer(*pane, kCountQuestion, "Escape");
  answer(*pane, kContinueQuestion, "n");
  answer(*pane, kCountQuestion, "2");
  for (const char* name : {"ANN", "BOB"}) {
    pane->waitUntil([](const CapturedScreen& s) { return s.row(23).starts_with("Player "); },
                    "a name question");
    pane->type(name);
    pane->keys({"Enter"});
    pane->waitUntil(
        [&](const CapturedScreen& s) { return s.row(23).find(name) == std::string::npos; },
        "the name to be taken");
  }
  answer(*pane, kComputerQuestion, "y");
  answer(*pane, kDealQuestion, "Escape");
  // Back at the computer question: a second yes still gives one computer seat.
  answer(*pane, kComputerQuestion, "y");
  answer(*pane, kDealQuestion, "y");

  CapturedScreen s = waitForListingOf(*pane, "ANN");
  EXPECT_TRUE(showsForeground(s.cell(25, 1), 10, GetParam()));
  // 28 properties dealt in turn to three seats: 10, 9 and 9, each exactly once.
  std::multiset<std::string> dealt;
  const Listing ann = readListing(s);
  EXPECT_EQ(ann.header, "ANN  , you now have    $1500 and");
  EXPECT_EQ(ann.deeds.size(), 10u);
  dealt.insert(ann.deeds.begin(), ann.deeds.end());
  pane->keys({"F1"});
  const Listing bob = readListing(waitForListingOf(*pane, "BOB"));
  EXPECT_EQ(bob.deeds.size(), 9u);
  dealt.insert(bob.deeds.begin(), bob.deeds.end());
  pane->keys({"F1"});
  const Listing pc = readListing(waitForListingOf(*pane, "I"));
  EXPECT_EQ(pc.deeds.size(), 9u);
  dealt.insert(pc.deeds.begin(), pc.deeds.end());
  std::multiset<std::string> properties;
  for (int sq = 1; sq <= kSquares; ++sq) {
    if (tables.squares[static_cast<std::size_t>(sq)].price > 0) {
      properties.insert(tables.squares[static_cast<std::size_t>(sq)].name);
    }
  }
  EXPECT_EQ(dealt, properties);
  // F1 made the computer current without its turn starting; once more and it is ANN's.
  pane->keys({"F1"});
  waitForListingOf(*pane, "ANN");
}

// The bars of the listing and the deed card's band are reversed blanks in their colours, so
// that no font leaves a line of background in them; a bright block stays a block where only bold
// makes it bright (8 colours, greys), since bold does not brighten a reversed blank everywhere.
TEST_P(GameInTerminal, BlocksAreReversedBlanksWhereTheyLookTheSame) {
  auto pane = startDealtGame();
  const CapturedScreen s = pane->capture();
  const bool boldForBright =
      GetParam().colours == Colours::Eight || GetParam().colours == Colours::None;
  auto colourOf = [&](const std::string& name) {
    for (int sq = 1; sq <= kSquares; ++sq) {
      if (tables.squares[static_cast<std::size_t>(sq)].name == name) {
        return tables.squares[static_cast<std::size_t>(sq)].color;
      }
    }
    ADD_FAILURE() << "no square " << name;
    return 0;
  };
  auto check = [&](int row, int col, int pc) {
    const ScreenCell& cell = s.cell(row, col);
    const bool block = pc >= 8 && boldForBright;
    EXPECT_EQ(cell.ch, block ? "█" : " ") << row << "," << col << "\n" << s.dump();
    EXPECT_EQ(cell.reverse, !block) << row << "," << col;
    EXPECT_TRUE(showsForeground(cell, pc, GetParam())) << row << "," << col;
  };
  const Listing ann = readListing(s);
  std::set<bool> bright;
  for (std::size_t slot = 0; slot < ann.deeds.size(); ++slot) {
    const int pc = colourOf(ann.deeds[slot]);
    bright.insert(pc >= 8);
    check(2 + static_cast<int>(slot), 43, pc);
  }
  EXPECT_EQ(bright.size(), 2u) << "the bars should have dark and bright colours";
  // The deed card of GO, where the seats start.
  check(3, 10, tables.squares[kGo].color);
}

TEST_P(GameInTerminal, RollMovesTheTokenByTheDice) {
  auto pane = startDealtGame();
  pane->keys({"F3"});
  const auto [die1, die2] = finishMove(*pane);
  ASSERT_TRUE(die1 >= 1 && die1 <= 6 && die2 >= 1 && die2 <= 6) << die1 << " " << die2;
  const int thrown = die1 + die2;  // from GO, square 40, so the square number itself
  CapturedScreen s = pane->capture();
  const int shown = shownDeedSquare(s, tables);
  // A chance or community chest card may move the token on from where the dice took it.
  const bool cardSquare = thrown == 2 || thrown == 7;
  if (!cardSquare) {
    EXPECT_EQ(shown, thrown) << "dice " << die1 << "+" << die2 << "\n" << s.dump();
    EXPECT_EQ(s.text(2, 2, 3), "ANN") << s.dump();
  }
  ASSERT_NE(shown, 0) << s.dump();

  // The board view shows ANN's token (seat 1) on the square of the card.
  pane->keys({"F7"});
  s = pane->waitForTextAt(24, 21, "Press any key to return to game mode...");
  const Square& square = tables.squares[static_cast<std::size_t>(shown)];
  if (shown != kGo) {
    EXPECT_EQ(s.text(square.tokenRow, square.tokenColumn, 1), "1") << s.dump();
  }
  EXPECT_EQ(s.text(7, 17, 7), " 1  ANN");
  pane->keys({"Space"});
  s = pane->waitForTextAt(22, 1, kEndOfTurn);
  EXPECT_EQ(shownDeedSquare(s, tables), shown);
  EXPECT_EQ(s.text(25, 1, static_cast<int>(kMenuLine.size())), kMenuLine);

  // F2 at the end-of-turn prompt asks where to build; Enter alone builds nothing.
  pane->keys({"F2"});
  pane->waitForTextAt(17, 1, "BUY HOUSES, FOR WHICH PROPERTY..");
  pane->keys({"Enter"});
  pane->waitForTextAt(22, 1, kEndOfTurn);
  // An ordinary key ends the turn: "OK", and the next seat (or ANN again after doubles).
  pane->keys({"Space"});
  s = pane->waitForTextAt(17, 1, "OK");
  waitForListingOf(*pane, die1 == die2 ? "ANN" : "BOB");
}

// F8 covers the game screen with the table and the last lines, and any key gives back the
// screen exactly as it was, in every kind of terminal.
TEST_P(GameInTerminal, TablePageWithF8GivesBackTheSameScreen) {
  auto pane = startDealtGame();
  const CapturedScreen before = waitForListingOf(*pane, "ANN");
  pane->keys({"F8"});
  CapturedScreen s = pane->waitForTextAt(1, 1, "THE TABLE");
  EXPECT_EQ(s.text(2, 1, 5), "1 ANN") << s.dump();
  EXPECT_EQ(s.text(1, 40, 17), "THE LAST MESSAGES") << s.dump();
  pane->keys({"Space"});
  s = pane->waitUntil([&](const CapturedScreen& now) { return now.dump() == before.dump(); },
                      "the game screen as it was");
  // Alt+8 is the same key.
  pane->keys({"M-8"});
  pane->waitForTextAt(1, 1, "THE TABLE");
  pane->keys({"Enter"});
  pane->waitUntil([&](const CapturedScreen& now) { return now.dump() == before.dump(); },
                  "the game screen as it was");
}

TEST_P(GameInTerminal, OptionsChangedWithCtrlF1AndSeenWithAltO) {
  auto pane = startDealtGame();
  pane->keys({"C-F1"});
  CapturedScreen s = pane->waitForTextAt(1, 37, "OPTIONS");
  EXPECT_EQ(s.text(3, 1, 37), "Pause at GO                  Y     <-");
  // Option 1 stays, option 2 (the starting cash) becomes 2000.
  pane->keys({"Enter"});
  pane->waitForTextAt(4, 36, "<-");
  pane->type("2000");
  pane->waitForTextAt(4, 30, "2000  ");
  pane->keys({"Enter"});
  pane->waitForTextAt(5, 36, "<-");
  pane->keys({"Escape"});
  // Before the first throw the new starting cash is everybody's cash.
  waitForListingOf(*pane, "ANN");
  pane->keys({"F1", "F1", "F1"});
  s = pane->waitUntil(
      [](const CapturedScreen& now) {
        return readListing(now).header == "ANN  , you now have    $2000 and";
      },
      "ANN with $2000");

  // Alt+O is Ctrl+F1 for terminals that keep Ctrl+F1 for themselves.
  pane->keys({"M-o"});
  s = pane->waitForTextAt(1, 37, "OPTIONS");
  EXPECT_EQ(s.line(4).substr(0, 33), "Player Cash start value      2000");
  pane->keys({"Escape"});
  waitForListingOf(*pane, "ANN");
  // Alt+O and Alt+1 as xterm sends them by default, the key's character with the eighth bit
  // set ("ï" and "±" in UTF-8).
  pane->bytes({"c3", "af"});
  pane->waitForTextAt(1, 37, "OPTIONS");
  pane->keys({"Escape"});
  waitForListingOf(*pane, "ANN");
  pane->bytes({"c2", "b1"});
  waitForListingOf(*pane, "BOB");
}

TEST_P(GameInTerminal, SavedWithF10AndContinuedToTheEnd) {
  Listing before;
  {
    auto pane = startDealtGame();
    before = readListing(pane->capture());
    pane->keys({"F10"});
    CapturedScreen s = pane->waitForTextAt(
        3, 1, "DO YOU WISH TO SAVE THE BOARD AS IT IS NOW FOR PLAY AT A LATER TIME");
    EXPECT_EQ(s.text(1, 1, 12), "GAME OVER...");
    EXPECT_TRUE(showsForeground(s.cell(1, 1), 10, GetParam()));
    pane->keys({"y"});
    // The standings only, since the game goes on later.
    s = pane->waitForText("Press any key to end game or <ESC> to resume game");
    EXPECT_EQ(s.text(9, 15, 15), "So Far...      ") << s.dump();
    pane->keys({"Enter"});
    EXPECT_EQ(pane->waitForExit(), 0);
  }
  const std::string saved = readFile(dir.file("VALDO.DAT"));
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 320);

  // The second start continues the saved game: the same seats and holdings.
  auto pane = start();
  passHelpScreens(*pane);
  answer(*pane, kColourQuestion, "y");
  answer(*pane, kContinueQuestion, "y");
  CapturedScreen s = waitForListingOf(*pane, "ANN");
  EXPECT_EQ(readListing(s).header, before.header);
  EXPECT_EQ(readListing(s).deeds, before.deeds);

  // F10 and no save: net worths, the winner and the high-score table.
  pane->keys({"F10"});
  pane->waitForTextAt(3, 1, "DO YOU WISH TO SAVE THE BOARD");
  pane->keys({"n"});
  s = pane->waitForText("Press any key to end game or <ESC> to resume game");
  // Each seat's net worth, from row 2 on; the highest wins, the first seat on a tie.
  const std::string seats[] = {"ANN  , You", "BOB  , You", "I"};
  const std::string tableNames[] = {"ANN   ", "BOB   ", "PC    "};
  int worths[3] = {};
  for (int p = 0; p < 3; ++p) {
    const std::string line = s.line(2 + p);
    const std::string prefix = std::string(14, ' ') + seats[p] + " have a net worth of ";
    ASSERT_TRUE(line.starts_with(prefix)) << s.dump();
    worths[p] = std::stoi(line.substr(line.find('$') + 1));
  }
  const int w = static_cast<int>(std::max_element(worths, worths + 3) - worths);
  EXPECT_EQ(s.line(9).substr(14), w == 2 ? "I am the Winner!!!   Thank You for playing"
                                         : seats[w].substr(0, 5) + ", You are the Winner!!!");
  EXPECT_EQ(s.text(11, 34, 11), "High Scores");
  EXPECT_EQ(s.line(12), "       Winner       Opponents");
  // Place 1 of the first game in this folder: the winner, then the others in seat order,
  // each with the net worth shown above; the unused columns blank with $0.
  std::string place = " 1 ";
  auto score = [](int n) {
    // "$$####-": the dollar sign floats before the digits, the last place is the sign's.
    std::string text = "$" + std::to_string(n);
    return std::string(6 - text.size(), ' ') + text + "   ";
  };
  place += tableNames[w] + score(worths[w]);
  for (int p = 0; p < 3; ++p) {
    if (p != w) place += tableNames[p] + score(worths[p]);
  }
  for (int blank = 0; blank < 2; ++blank) place += std::string(6, ' ') + score(0);
  EXPECT_EQ(s.row(13).substr(0, place.size()), place) << s.dump();
  EXPECT_EQ(s.line(22).substr(0, 3), "10 ");
  const std::string winner = tableNames[w];
  pane->keys({"Enter"});
  EXPECT_EQ(pane->waitForExit(), 0);
  // The first game in this folder: its winner is place 1 of the new high-score file.
  EXPECT_TRUE(readFile(dir.file("VALDO.SCR")).starts_with(winner));
}

// What shows no difference between the terminals runs under the first of them only.
class GameInOneTerminal : public GameInTerminal {};

// A game killed (kill -9) after the turn has passed loses nothing but the turn being played:
// the next start offers the interrupted game and it goes on as it stood, with the seat whose
// turn it was to move.
TEST_P(GameInOneTerminal, AKilledGameContinuesWithTheSeatToMove) {
  std::vector<std::string> boardBefore;
  Listing before;
  {
    auto pane = start();
    passHelpScreens(*pane);
    setUpNewGame(*pane, {"ANN", "BOB"}, false, true);
    // Doubles keep the turn with the thrower: play until it has passed to BOB.
    for (int turn = 0; turn < 10 && !readListing(pane->capture()).header.starts_with("BOB");
         ++turn) {
      playHumanTurn(*pane);
    }
    before = readListing(waitForListingOf(*pane, "BOB"));
    pane->keys({"F7"});
    const CapturedScreen s = pane->waitForTextAt(24, 21, "Press any key to return to game mode...");
    for (int r = 1; r <= 23; ++r) boardBefore.push_back(s.row(r));
    ASSERT_EQ(run({"kill", "-KILL", pane->format("#{pane_pid}")}).status, 0);
    pane->waitForExit();
  }
  ASSERT_TRUE(std::filesystem::exists(dir.file("VALDO.AUT")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("VALDO.DAT")));

  auto pane = start();
  passHelpScreens(*pane);
  answer(*pane, kColourQuestion, "y");
  answer(*pane, kInterruptedQuestion, "y");
  CapturedScreen s = waitForListingOf(*pane, "BOB");
  EXPECT_EQ(readListing(s).header, before.header);
  EXPECT_EQ(readListing(s).deeds, before.deeds);
  pane->keys({"F7"});
  s = pane->waitForTextAt(24, 21, "Press any key to return to game mode...");
  for (int r = 1; r <= 23; ++r) EXPECT_EQ(s.row(r), boardBefore[r - 1]) << r;
  pane->keys({"Space"});
  waitForListingOf(*pane, "BOB");

  // Ended through its end screens, the game leaves nothing to continue.
  pane->keys({"F10"});
  pane->waitForTextAt(3, 1, "DO YOU WISH TO SAVE THE BOARD");
  pane->keys({"n"});
  pane->waitForText("Press any key to end game or <ESC> to resume game");
  pane->keys({"Enter"});
  EXPECT_EQ(pane->waitForExit(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("VALDO.AUT")));
}

// --narrate: the story of the game as lines of text, the throw as numbers before the rent it
// brought, each line as the message area shows it.
TEST_P(GameInOneTerminal, NarrateTellsTheThrowAndTheRentOwed) {
  auto pane = start({"--narrate", dir.file("story.txt")});
  passHelpScreens(*pane);
  setUpNewGame(*pane, {"ANN", "BOB"}, false, true);
  auto story = [&] {
    std::vector<std::string> lines;
    std::ifstream in(dir.file("story.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  // Every property is dealt: the seats throw until one lands on the other's.
  std::string owes;
  for (int turn = 0; turn < 40 && owes.empty(); ++turn) {
    const std::size_t before = story().size();
    const std::string mover = readListing(pane->capture()).header.substr(0, 3);
    pane->keys({"F3"});
    // A seat in jail is asked first whether it pays its way out: it does.
    const auto area = [](const CapturedScreen& x) { return messageArea(x); };
    const CapturedScreen first = pane->waitUntil(
        [&](const CapturedScreen& x) {
          const std::string a = area(x);
          return x.text(22, 1, static_cast<int>(kEndOfTurn.size())) == kEndOfTurn ||
                 a.find("PAY THE $50 FINE") != std::string::npos ||
                 a.find("GET OUT OF JAIL FREE CARD") != std::string::npos ||
                 a.find("DO YOU WANT TO PAY $200") != std::string::npos ||
                 a.find("PASSING GO") != std::string::npos ||
                 a.find("TIMES THE VALUE ON THE DICE") != std::string::npos;
        },
        "the move or the jail's question");
    if (area(first).find("JAIL") != std::string::npos &&
        area(first).find("DO YOU WISH") != std::string::npos) {
      pane->keys({"y"});
    }
    const auto [die1, die2] = finishMove(*pane);
    const CapturedScreen s = pane->capture();
    const bool rethrown = messageArea(s).find("TIMES THE VALUE ON THE DICE") != std::string::npos;
    for (int row = 17; row <= 23 && owes.empty(); ++row) {
      std::string line = s.text(row, 1, 39);
      line.erase(line.find_last_not_of(' ') + 1);
      if (line.starts_with("YOU OWE") && !rethrown) owes = line;
    }
    if (!owes.empty()) {
      const std::vector<std::string> lines = story();
      const std::vector<std::string> told(lines.begin() + static_cast<std::ptrdiff_t>(before),
                                          lines.end());
      // The throw as numbers ("ANN 5+1 TO ORIENTAL AVENUE"), then the rent.
      const std::string dice = mover + " " + std::to_string(die1) + "+" + std::to_string(die2);
      const auto thrown = std::find_if(told.begin(), told.end(), [&](const std::string& line) {
        return line.starts_with(dice + " ");
      });
      const auto owed = std::find(told.begin(), told.end(), owes);
      EXPECT_TRUE(thrown != told.end() && owed != told.end() && thrown < owed)
          << dice << " / " << owes << " in:\n"
          << testing::PrintToString(told);
    }
    pane->keys({"Space"});
    pane->waitForTextAt(17, 1, "OK");
  }
  EXPECT_FALSE(owes.empty()) << "nobody owed rent in 40 turns";
}

// A second game started in the folder of one still being played does not offer it as
// interrupted, and neither writes nor removes its automatic save; the first goes on saving.
TEST_P(GameInOneTerminal, TwoGamesInOneFolderNeverLoseEitherGame) {
  auto first = start();
  passHelpScreens(*first);
  setUpNewGame(*first, {"ANN", "BOB"}, false, true);
  playHumanTurn(*first);
  const std::string firstSave = readFile(dir.file("VALDO.AUT"));
  ASSERT_FALSE(firstSave.empty());
  {
    auto second = start();
    passHelpScreens(*second);
    // Straight to the continuation question: no interrupted game is offered.
    setUpNewGame(*second, {"EVE", "DAN"}, false, true);
    playHumanTurn(*second);
    second->keys({"F10"});
    second->waitForTextAt(3, 1, "DO YOU WISH TO SAVE THE BOARD");
    second->keys({"n"});
    second->waitForText("Press any key to end game or <ESC> to resume game");
    second->keys({"Enter"});
    EXPECT_EQ(second->waitForExit(), 0);
  }
  EXPECT_EQ(readFile(dir.file("VALDO.AUT")), firstSave);
  playHumanTurn(*first);
  EXPECT_NE(readFile(dir.file("VALDO.AUT")), firstSave);
  EXPECT_NE(readFile(dir.file("VALDO.AUT")).find("ANN"), std::string::npos);
}

// N at the offer says what it does, and the declined game stays until the new game's first
// turn has ended: a new game ended before that leaves it to be offered again.
TEST_P(GameInOneTerminal, ADeclinedGameStaysUntilTheNewGamesFirstTurnEnds) {
  {
    auto pane = start();
    passHelpScreens(*pane);
    setUpNewGame(*pane, {"ANN", "BOB"}, false, true);
    playHumanTurn(*pane);
  }  // the window closed
  const std::string interrupted = readFile(dir.file("VALDO.AUT"));
  ASSERT_FALSE(interrupted.empty());
  for (const bool playATurn : {false, true}) {
    SCOPED_TRACE(playATurn ? "a turn played" : "ended before its first turn");
    auto pane = start();
    passHelpScreens(*pane);
    answer(*pane, kColourQuestion, "y");
    pane->waitForTextAt(24, 1,
                        "N starts a new game, which replaces this one when its first turn ends");
    answer(*pane, kInterruptedQuestion, "n");
    answer(*pane, kContinueQuestion, "n");
    enterNewGame(*pane, {"EVE", "DAN"}, false, true);
    if (playATurn) {
      playHumanTurn(*pane);
      const std::string now = readFile(dir.file("VALDO.AUT"));
      EXPECT_NE(now, interrupted);
      EXPECT_NE(now.find("EVE"), std::string::npos);
      break;
    }
    pane->keys({"F10"});
    pane->waitForTextAt(3, 1, "DO YOU WISH TO SAVE THE BOARD");
    pane->keys({"n"});
    pane->waitForText("Press any key to end game or <ESC> to resume game");
    pane->keys({"Enter"});
    EXPECT_EQ(pane->waitForExit(), 0);
    EXPECT_EQ(readFile(dir.file("VALDO.AUT")), interrupted);
  }
}

// A link planted as the automatic save (a folder others can write to) is never followed: the
// file it points to stays as it was, and the players are told at once that the turn was not
// saved.
TEST_P(GameInOneTerminal, ALinkPlantedAsTheAutomaticSaveIsNotFollowed) {
  {
    std::ofstream victim(dir.file("victim.txt"));
    victim << "PRECIOUS";
  }
  std::filesystem::create_symlink(dir.file("victim.txt"), dir.file("VALDO.AUT"));
  auto pane = start();
  passHelpScreens(*pane);
  setUpNewGame(*pane, {"ANN", "BOB"}, false, true);
  pane->keys({"F3"});
  finishMove(*pane);
  pane->keys({"Space"});
  const CapturedScreen s = pane->waitForText("AUTOMATIC SAVE FAILED...");
  EXPECT_EQ(s.text(20, 1, 19), "VALDO.AUT IS A LINK") << s.dump();
  EXPECT_EQ(readFile(dir.file("victim.txt")), "PRECIOUS");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("VALDO.AUT")));
}

// An answer longer than the message area stops at its edge: the frame of the listing beside it
// stays as it was.
TEST_P(GameInOneTerminal, ALongAnswerLeavesTheFrameAlone) {
  auto pane = startDealtGame();
  const CapturedScreen before = pane->capture();
  pane->keys({"F5"});
  pane->waitForText("TRADE WITH WHO...");
  pane->type(std::string(64, 'Q'));
  CapturedScreen s = pane->waitForText(std::string(22, 'Q'));
  for (int r = 1; r <= 24; ++r) {
    EXPECT_EQ(s.text(r, 40, 41), before.text(r, 40, 41)) << r << "\n" << s.dump();
  }
  EXPECT_EQ(s.dump().find(std::string(23, 'Q')), std::string::npos) << s.dump();
}

INSTANTIATE_TEST_SUITE_P(Terminals, GameInTerminal, testing::ValuesIn(kTerminals),
                         [](const testing::TestParamInfo<TerminalKind>& tested) {
                           return tested.param.name;
                         });
INSTANTIATE_TEST_SUITE_P(Terminals, GameInOneTerminal, testing::Values(kTerminals[0]),
                         [](const testing::TestParamInfo<TerminalKind>& tested) {
                           return tested.param.name;
                         });

}  // namespace
}  // namespace valdo::e2e
