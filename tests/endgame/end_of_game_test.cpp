// The end of the game: the net worths, the winner, the high-score table and its file, and the
// key that ends the program or resumes play.
#include "endgame/end_of_game.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "core/flow_control.h"
#include "files/high_scores.h"
#include "flow/saved_game.h"
#include "support/game_ends.h"
#include "support/game_files.h"
#include "support/harness.h"

namespace valdo::test {
namespace {

// 63 columns wide, 14 of them leading spaces, which is why the later checks read 63 characters
// from column 1.
const std::string kPressAnyKey = "              Press any key to end game or <ESC> to resume game";

// A game about to end, in a temporary folder of its own: the constructor seats the players and
// leaves page 3 showing, run() plays the ending through, and the tests then read the screen
// through t and the score file through scores().
struct EndGame {
  TempFolder folder;
  TestGame t;
  explicit EndGame(std::initializer_list<std::string> seats, bool color = true) : t(color) {
    t.seats(seats);
    t.game.dir = folder.str();
    // As the end-of-game dialogue leaves it.
    t.game.screen.setPages(3, 3);
    // Colour 10 on 0 is attribute 0x0A, which the tests look for on the net worth lines and the
    // table rows.
    t.game.screen.setColor(10, 0);
  }
  // Runs the end of the game up to its last key, which `key` answers.
  void run(GameEnds::Next next, const std::string& key) {
    // The key is queued before the ending starts, because endOfGame reads it during the call and
    // nothing can supply it later.
    t.keys({key});
    EXPECT_EQ(nextAfter([&] { endOfGame(t.game); }), next);
  }
  std::string scores() const { return readFile(folder / "VALDO.SCR"); }
};

// One entry of the score file as two CR LF lines: the holder, then a sign column, the digits and a
// space. A score of 900 gives " 900 " and -50 gives "-50 ". The holder is written as given, so
// callers pad it to six characters.
std::string entryLines(const std::string& holder, int score) {
  const std::string sign = score < 0 ? "-" : " ";
  return holder + "\r\n" + sign + std::to_string(std::abs(score)) + " \r\n";
}
// Entries nobody holds, with six spaces for the holder and a score of 0. A place in the file is
// five entries, the winner and four opponents, so the tests fill up what the seats leave over.
std::string blankEntries(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += entryLines("      ", 0);
  return out;
}

TEST(EndOfGame, ShowsEveryNetWorthAndTheWinner) {
  EndGame e({"ANN", "BOB", "PC"});
  TestGame& t = e.t;
  GameState& s = t.state();
  // A mortgaged deed counts nothing; a hotel on a street whose houses cost 200 adds 1000.
  t.owns(1, {1}).owns(2, {37, 39}).owns(3, {5});
  // Overrides the code that owns() gave the deed, so that it counts as mortgaged: ANN's worth
  // stays at her 1200 in cash.
  s.deeds[1].ownerCode = 21;
  s.deeds[37].ownerCode = 12;
  s.deeds[39].ownerCode = 12;
  s.deeds[39].buildings = 5;
  t.cash(1, 1200).cash(2, 100).cash(3, -50);
  e.run(kLeaveProgram, " ");
  EXPECT_EQ(t.textAt(3, 2, 15, 40), "ANN  , You have a net worth of    $1200 ");
  // 100 in cash, 1000 for the hotel and 375 for the two deeds together.
  EXPECT_EQ(t.textAt(3, 3, 15, 40), "BOB  , You have a net worth of    $1475 ");
  // Deed 5 adds 100 to the -50 in cash. The computer's seat speaks of itself as "I", with no name
  // in front.
  EXPECT_EQ(t.textAt(3, 4, 15, 31), "I have a net worth of      $50 ");
  // The winner's line moves with the number of seats: row 9 for three, row 8 in the games of two.
  EXPECT_EQ(t.textAt(3, 9, 15, 28), "BOB  , You are the Winner!!!");
  EXPECT_EQ(t.attrAt(3, 2, 15), 0x0A);  // the colour the dialogue left
  EXPECT_EQ(t.attrAt(3, 9, 15), 0x0F);
}

TEST(EndOfGame, EqualNetWorthsGoToTheLowerSeat) {
  // The first pair is a tie and goes to seat 1; the second gives seat 2 a lead of 1, so the tie
  // rule can't be mistaken for seat 1 winning regardless.
  for (const auto& [cash1, cash2, winner] :
       {std::tuple{1500, 1500, "ANN  , You are the Winner!!!"},
        std::tuple{1499, 1500, "BOB  , You are the Winner!!!"}}) {
    EndGame e({"ANN", "BOB"});
    e.t.cash(1, cash1).cash(2, cash2);
    e.run(kLeaveProgram, " ");
    EXPECT_EQ(e.t.textAt(3, 8, 15, 28), winner);
  }
}

TEST(EndOfGame, TheFirstGameEverCreatesTheFileWithTheWinnerAtPlaceOne) {
  EndGame e({"ANN", "PC"});
  TestGame& t = e.t;
  t.cash(1, 1500).cash(2, 900);
  e.run(kLeaveProgram, " ");
  EXPECT_EQ(e.scores(), entryLines("ANN   ", 1500) + entryLines("PC    ", 900) + blankEntries(3));
  // Five entries of two lines: the file holds place one alone, although the screen shows all ten
  // places.
  EXPECT_EQ(splitLines(e.scores()).size(), 10u);
  EXPECT_EQ(t.row(3, 9), std::string(80, ' '));
  EXPECT_EQ(t.textAt(3, 10, 1, 45), std::string(33, ' ') + "High Scores ");
  EXPECT_EQ(t.textAt(3, 11, 1, 30), "       Winner       Opponents ");
  // Every row is 78 characters wide.
  EXPECT_EQ(t.row(3, 12),
            " 1 ANN    $1500   PC      $900             $0             $0             $0     ");
  EXPECT_EQ(t.row(3, 13),
            " 2           $0             $0             $0             $0             $0     ");
  // Place n stands on row 11 + n, so place ten is on row 21.
  EXPECT_EQ(t.textAt(3, 21, 1, 4), "10  ");
  EXPECT_EQ(t.attrAt(3, 12, 1), 0x0A);
  EXPECT_EQ(t.row(3, 22), std::string(80, ' '));
  EXPECT_EQ(t.textAt(3, 23, 1, 80), kPressAnyKey + std::string(80 - kPressAnyKey.size(), ' '));
  EXPECT_EQ(t.state().gameSaved, 0);
}

// The winners in the file run from 10000 down to 1000, which puts 6000 at place five. ANN's equal
// 6000 goes below it, places six to nine move down by one and the old place ten drops out.
TEST(EndOfGame, AWinnerEqualToPlaceFiveEntersAtPlaceSix) {
  EndGame e({"ANN", "PC"});
  std::string file;
  for (int i = 1; i <= 10; ++i) {
    file += entryLines("W" + std::to_string(i) + "    ", 11000 - 1000 * i);
    // The opponent and three blanks complete the five entries, so each place takes ten lines.
    file += entryLines("O" + std::to_string(i) + "    ", 100) + blankEntries(3);
  }
  writeFile(e.folder / "VALDO.SCR", file);
  e.t.cash(1, 6000).cash(2, 10);
  e.run(kLeaveProgram, " ");
  const auto lines = splitLines(e.scores());
  ASSERT_EQ(lines.size(), 100u);
  // The holder and score lines of the winner at place i, counted from 1: place 6 starts at index
  // 50, and its first opponent follows at 52 and 53.
  const auto place = [&](int i) { return lines[(i - 1) * 10] + "=" + lines[(i - 1) * 10 + 1]; };
  EXPECT_EQ(place(5), "W5    = 6000 ");
  EXPECT_EQ(place(6), "ANN   = 6000 ");
  EXPECT_EQ(lines[52] + lines[53], "PC     10 ");
  EXPECT_EQ(place(7), "W6    = 5000 ");
  EXPECT_EQ(place(10), "W9    = 2000 ");
  EXPECT_EQ(e.scores().find("W10"), std::string::npos);
  EXPECT_EQ(e.t.textAt(3, 17, 1, 16), " 6 ANN    $6000 ");
}

TEST(EndOfGame, TheComputerWinningAGameOfThreeLeavesTwoColumnsBlank) {
  EndGame e({"ANN", "BOB", "PC"});
  e.t.cash(1, 100).cash(2, 200).cash(3, 3000);
  e.run(kLeaveProgram, " ");
  EXPECT_EQ(e.t.textAt(3, 9, 15, 42), "I am the Winner!!!   Thank You for playing");
  // The winner's entry comes first and the others follow in seat order, not by worth: ANN's 100
  // stands before BOB's 200.
  EXPECT_EQ(e.scores(), entryLines("PC    ", 3000) + entryLines("ANN   ", 100) +
                            entryLines("BOB   ", 200) + blankEntries(2));
}

// Seats 1 and 2 share a name and seat 2 wins. Picking the opponents by comparing names would lose
// seat 1's entry of 100.
TEST(EndOfGame, OpponentsAreTheOtherSeatsEvenWithTheWinnersName) {
  EndGame e({"ANN", "ANN", "PC"});
  e.t.cash(1, 100).cash(2, 2000).cash(3, 300);
  e.run(kLeaveProgram, " ");
  EXPECT_EQ(e.scores(), entryLines("ANN   ", 2000) + entryLines("ANN   ", 100) +
                            entryLines("PC    ", 300) + blankEntries(2));
}

TEST(EndOfGame, NoNetWorthAboveZeroEntersTheTableButTheFileIsWritten) {
  EndGame e({"ANN", "BOB"});
  e.t.cash(1, 0).cash(2, -10);
  // The table is indexed by place and then by column, both from 1; column 1 is the winner. This
  // entry exists only in memory, so finding it in the file shows that the file was written from
  // the table.
  e.t.game.highScores[1][1] = {"OLD   ", 50};
  e.run(kLeaveProgram, " ");
  EXPECT_EQ(e.scores(), entryLines("OLD   ", 50) + blankEntries(4));
}

// The file covers place one only. Place two comes from memory, and ANN's 300 falls below its 700
// and enters at place three.
TEST(EndOfGame, PlacesTheFileDoesNotCoverKeepWhatTheRunHeld) {
  EndGame e({"ANN", "BOB"});
  writeFile(e.folder / "VALDO.SCR", entryLines("BEST  ", 5000) + blankEntries(4));
  e.t.game.highScores[2][1] = {"OLD   ", 700};
  e.t.game.highScores[2][2] = {"OLDER ", 1};
  e.t.cash(1, 300).cash(2, 200);
  e.run(kLeaveProgram, " ");
  EXPECT_EQ(e.scores(), entryLines("BEST  ", 5000) + blankEntries(4) + entryLines("OLD   ", 700) +
                            entryLines("OLDER ", 1) + blankEntries(3) + entryLines("ANN   ", 300) +
                            entryLines("BOB   ", 200) + blankEntries(3));
}

TEST(EndOfGame, AfterASaveItShowsWhoIsAheadAndLeavesTheFileAlone) {
  for (const auto& [cash1, ahead] :
       {std::pair{2000, "So Far...      ANN  , your are ahead..."},
        std::pair{10, "So Far...      I am ahead...    See you later..."}}) {
    EndGame e({"ANN", "PC"});
    e.t.cash(1, cash1).cash(2, 1500);
    e.t.state().gameSaved = 1;
    e.run(kResumePlay, kEscKey);
    // The length is taken from the expected text, since the two messages differ in width.
    EXPECT_EQ(e.t.textAt(3, 8, 15, static_cast<int>(std::string(ahead).size())), ahead);
    EXPECT_EQ(e.t.textAt(3, 10, 1, 63), kPressAnyKey);
    EXPECT_TRUE(e.folder.names().empty());
  }
}

// The first ending saves with Y and resumes with Esc. The second answers N, yet the game still
// counts as saved, so the standings appear and no VALDO.SCR is written.
TEST(EndOfGame, ASavedAndResumedGameStillShowsSoFarWhenEndedWithoutSaving) {
  EndGame e({"ANN", "PC"});
  TestGame& t = e.t;
  t.keys({"Y", kEscKey});
  EXPECT_EQ(nextAfter([&] { endGameDialogue(t.game); }), kResumePlay);
  t.keys({"N", kEscKey});
  EXPECT_EQ(nextAfter([&] { endGameDialogue(t.game); }), kResumePlay);
  EXPECT_EQ(t.textAt(3, 8, 15, 9), "So Far...");
  EXPECT_EQ(e.folder.names(), std::vector<std::string>{"VALDO.DAT"});
}

// A game resumed with Esc and ended again is still one game: its second result takes the place
// of its first, in this run, whatever the winner's net worth did meanwhile.
TEST(EndOfGame, AGameEndedAgainAfterEscReplacesItsOwnEntry) {
  EndGame e({"ANN", "BOB"});
  e.t.cash(1, 900).cash(2, 100);
  e.run(kResumePlay, kEscKey);
  EXPECT_EQ(e.scores(), entryLines("ANN   ", 900) + entryLines("BOB   ", 100) + blankEntries(3));
  e.t.cash(1, 700).cash(2, 1200);
  // Resuming left the display on page 0, so the pages are set again as the dialogue would leave
  // them before the second ending.
  e.t.game.screen.setPages(3, 3);
  e.run(kResumePlay, kEscKey);
  EXPECT_EQ(e.scores(), entryLines("BOB   ", 1200) + entryLines("ANN   ", 700) + blankEntries(3));
  // A new run knows nothing of the game's entry: the same game ending again enters anew.
  TestGame next;
  // A separate TestGame on the same folder stands for a new run: it shares the file but not the
  // memory of which entry was its own. ANN's 800 therefore takes place two and leaves BOB's 1200
  // alone.
  next.seats({"ANN", "BOB"}).cash(1, 800).cash(2, 100);
  next.game.dir = e.folder.str();
  next.game.screen.setPages(3, 3);
  next.keys({kEscKey});
  EXPECT_EQ(nextAfter([&] { endOfGame(next.game); }), kResumePlay);
  EXPECT_EQ(e.scores(), entryLines("BOB   ", 1200) + entryLines("ANN   ", 700) + blankEntries(3) +
                            entryLines("ANN   ", 800) + entryLines("BOB   ", 100) +
                            blankEntries(3));
}

TEST(EndOfGame, EscResumesAndAnyOtherKeyEndsTheProgram) {
  {
    EndGame e({"ANN", "PC"});
    // Blinking is switched on first so that the check below proves the ending turned it off.
    e.t.vm.display.setBlink(true);
    e.run(kResumePlay, kEscKey);
    EXPECT_EQ(e.t.vm.display.activePage(), 0);
    EXPECT_EQ(e.t.vm.display.visiblePage(), 0);
    EXPECT_FALSE(e.t.vm.display.blink());
  }
  for (const std::string& key : {std::string(" "), F(10), std::string("N")}) {
    EndGame e({"ANN", "PC"});
    e.t.game.screen.setPages(0, 0);
    // Text on page 0 before the ending, so that the blank first row afterwards proves the page was
    // cleared.
    e.t.game.screen.print("GAME SCREEN");
    e.t.game.screen.setPages(3, 3);
    e.run(kLeaveProgram, key);
    EXPECT_EQ(e.t.vm.display.activePage(), 0);
    EXPECT_EQ(e.t.vm.display.visiblePage(), 0);
    EXPECT_EQ(e.t.row(0, 1), std::string(80, ' '));
  }
}

TEST(EndOfGame, ResumingRedrawsTheGameScreenWhenTheTableWasWrittenOverIt) {
  for (bool color : {false, true}) {
    EndGame e({"ANN", "PC"}, color);
    e.t.game.screen.setPages(0, 0);  // a bankruptcy ends the game without a change of pages
    e.run(kResumePlay, kEscKey);
    EXPECT_EQ(
        e.t.textAt(0, 1, 1, 26), "╔" +
                                     [] {
                                       // The box character takes several bytes in UTF-8, so it is
                                       // appended as a string 24 times; with the two corners this
                                       // makes the 26 columns read above.
                                       std::string s;
                                       for (int i = 0; i < 24; ++i) s += "═";
                                       return s;
                                     }() +
                                     "╗")
        << color;
    EXPECT_EQ(e.t.textAt(0, 25, 1, 5), "1-Nxt");
    // The card of GO: its name "." in the middle of the band.
    EXPECT_EQ(e.t.textAt(0, 4, 13, 1), ".");
  }
}

TEST(EndOfGame, AHighScoreFileThatCannotBeWrittenLeavesTheScoresUnsaved) {
  const std::string previous = entryLines("BEST  ", 5000) + blankEntries(4);
  {
    SCOPED_TRACE("a folder named VALDO.SCR");
    EndGame e({"ANN", "PC"});
    // A folder occupying the file's name makes the reading fail, while the table with the new
    // winner must still be shown.
    fs::create_directory(e.folder / "VALDO.SCR");
    e.t.cash(1, 2000);
    e.run(kResumePlay, kEscKey);
    EXPECT_EQ(e.t.textAt(3, 12, 1, 16), " 1 ANN    $2000 ");
    EXPECT_EQ(e.t.textAt(3, 22, 1, 51), "CAN'T READ THE HIGH SCORES... VALDO.SCR IS A FOLDER");
    // The message on row 22 pushes the prompt from row 23 down to row 24.
    EXPECT_EQ(e.t.textAt(3, 24, 1, 63), kPressAnyKey);
    EXPECT_TRUE(fs::is_directory(e.folder / "VALDO.SCR"));
  }
  {
    SCOPED_TRACE("a folder that is not there");
    EndGame e({"ANN", "PC"});
    e.t.game.dir = (e.folder / "gone").string();
    e.run(kResumePlay, kEscKey);
    EXPECT_EQ(e.t.textAt(3, 22, 1, 52), "CAN'T SAVE THE HIGH SCORES... THE FOLDER ISN'T THERE");
    EXPECT_EQ(e.t.game.highScores[1][1].holder, "ANN   ");  // kept for the rest of the run
  }
  {
    SCOPED_TRACE("a read-only folder");
    EndGame e({"ANN", "PC"});
    writeFile(e.folder / "VALDO.SCR", previous);
    e.t.cash(1, 9000);
    {
      ReadOnlyFolder readOnly(e.folder.path());
      // GTEST_SKIP returns from the whole test, so this case stands last, after the two that need
      // no read-only folder.
      if (!readOnly.works()) GTEST_SKIP() << "no way to make a folder read-only here";
      e.run(kLeaveProgram, " ");
    }
    EXPECT_EQ(e.t.textAt(3, 22, 1, 57),
              "CAN'T SAVE THE HIGH SCORES... THE DISK IS WRITE PROTECTED");
    EXPECT_EQ(e.t.textAt(3, 12, 1, 16), " 1 ANN    $9000 ");
    EXPECT_EQ(e.scores(), previous);
    // A failed save must leave no partly written or temporary file beside the old one.
    EXPECT_EQ(e.folder.names(), std::vector<std::string>{"VALDO.SCR"});
  }
}

TEST(EndOfGame, AHighScoreFileWithABadEntryIsLeftAsItWas) {
  std::string random;
  std::uint32_t x = 12345;
  for (int i = 0; i < 3000; ++i) {
    // A fixed start value and unsigned arithmetic that wraps at 32 bits give the same bytes on
    // every run; the top eight bits of each step are used.
    x = x * 1103515245 + 12345;
    random += static_cast<char>(x >> 24);
  }
  // A score that isn't a number with a good place after it, a file that ends after a holder
  // without a score, and plain noise.
  const std::string files[] = {
      "BEST  \r\n12abc\r\n" + blankEntries(4) + entryLines("NEXT  ", 4000) + blankEntries(4),
      entryLines("BEST  ", 5000) + blankEntries(4) + "NEXT  \r\n",
      random,
  };
  for (const std::string& file : files) {
    EndGame e({"ANN", "PC"});
    writeFile(e.folder / "VALDO.SCR", file);
    // Enough to beat the 5000 at place one, so an unchanged file means the write was refused and
    // not that the score failed to enter.
    e.t.cash(1, 9000);
    e.run(kLeaveProgram, " ");
    EXPECT_EQ(e.scores(), file);
    EXPECT_EQ(e.t.textAt(3, 22, 1, 58),
              "THE HIGH SCORES ARE DAMAGED... VALDO.SCR IS LEFT AS IT WAS");
  }
}

// Two games ending at the same moment in one folder: each reads, enters its winner and writes
// while the other waits, so both winners are in the file.
TEST(EndOfGame, TwoGamesEndingTogetherBothKeepTheirScores) {
  for (int trial = 0; trial < 5; ++trial) {
    TempFolder folder;
    // The pipe is the starting gate. A read on it ends only when every write end is closed, so
    // each child closes its own copy and then waits for the parent to close the last one.
    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    std::vector<pid_t> games;
    for (int cash : {3000, 4000}) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(release[1]);
        EndGame e({cash == 3000 ? "ANN" : "BOB", "PC"});
        // EndGame makes a folder of its own; both children are pointed at the shared one instead,
        // where they compete for the same file.
        e.t.game.dir = folder.str();
        e.t.cash(1, cash);
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(release[0], &byte, 1);  // until released
        e.t.keys({" "});
        const auto next = nextAfter([&] { endOfGame(e.t.game); });
        // _Exit runs no destructors or exit handlers, so the child doesn't tear down its copies of
        // the parent's objects, the shared folder among them, or carry on as a second test run.
        // The exit status takes the result to the parent.
        std::_Exit(next == kLeaveProgram ? 0 : 1);
      }
      games.push_back(pid);
    }
    ::close(release[0]);
    ::close(release[1]);  // both at once
    // Both children must have ended before the file is read, or the second winner could still be
    // missing.
    for (pid_t pid : games) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Filled by clearHighScores; not value-initialised with {}, which crashes Clang 14's parser
    // here (exit 139).
    HighScoreTable table;
    clearHighScores(table);
    ASSERT_TRUE(readHighScores(readFile(folder / "VALDO.SCR"), table));
    // The order follows the scores, 4000 before 3000, whichever child wrote first. Had one
    // overwritten the other's result, place two would not hold ANN.
    EXPECT_EQ(table[1][1].holder, "BOB   ");
    EXPECT_EQ(table[2][1].holder, "ANN   ");
  }
}

}  // namespace
}  // namespace valdo::test
