// F10's dialogue, and saves that cannot be written: the previous save survives each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "core/flow_control.h"
#include "files/game_file_io.h"
#include "files/saved_game_format.h"
#include "flow/main_loop.h"
#include "flow/program.h"
#include "flow/saved_game.h"
#include "support/game_ends.h"
#include "support/game_files.h"
#include "support/harness.h"

namespace valdo::test {
namespace {

// Puts F10's dialogue, saveGame, writeGameFile and the removal of temporary files to work on real
// folders, then compares the screen and the bytes on disk. The fixture points game.dir at its own
// folder, so a test brings about a failure by preparing that folder or by moving dir elsewhere
// before the call. Scripted keys drive the dialogue, and running out of them throws KeysExhausted,
// which freezes the screen at the wait under test. Checks on the full list of names also catch a
// temporary file left behind.
struct DialogueGame {
  TempFolder folder;
  TestGame t;
  DialogueGame() {
    t.seats({"ANN", "PC"}).owns(1, {1}).cash(2, 900);
    t.game.dir = folder.str();
  }
};

TEST(EndGameDialogue, AsksOnPageThreeAndBeepsAtAnyOtherKey) {
  DialogueGame d;
  TestGame& t = d.t;
  // Blink starts switched on, so finding it off at the end proves that the dialogue reset it.
  t.vm.display.setBlink(true);
  // The x and F3 are refused with a beep apiece, which makes the two beeps counted below; Esc is
  // accepted silently.
  t.keys({"x", F(3), kEscKey});
  EXPECT_EQ(nextAfter([&] { endGameDialogue(t.game); }), kResumePlay);
  EXPECT_EQ(t.vm.speaker.beeps, 2);
  EXPECT_EQ(t.row(3, 1).substr(0, 13), "GAME OVER... ");
  EXPECT_EQ(t.row(3, 2), std::string(80, ' '));
  EXPECT_EQ(t.textAt(3, 3, 1, 68),
            "DO YOU WISH TO SAVE THE BOARD AS IT IS NOW FOR PLAY AT A LATER TIME ");
  EXPECT_EQ(t.attrAt(3, 1, 1), 0x0A);
  // Esc: back to the game, which the idle loop greets.
  EXPECT_EQ(t.vm.display.activePage(), 0);
  // The page written to and the page shown are separate settings. Both must return to 0, or play
  // would go on writing where nobody sees it.
  EXPECT_EQ(t.vm.display.visiblePage(), 0);
  EXPECT_FALSE(t.vm.display.blink());
  EXPECT_EQ(t.state().gameSaved, 0);
  EXPECT_TRUE(d.folder.names().empty());
}

TEST(EndGameDialogue, EscFromTheIdleLoopGreetsTheSeatToMoveAgain) {
  DialogueGame d;
  TestGame& t = d.t;
  // Esc leaves the dialogue but not idleLoop, which runs on until the keys are used up.
  t.keys({F(10), kEscKey});
  EXPECT_TRUE(t.runUntilKeysRunOut(idleLoop));
  EXPECT_EQ(t.vm.display.visiblePage(), 0);
  EXPECT_EQ(t.textAt(0, 17, 1, 3), "OK ");
}

TEST(EndGameDialogue, YesSavesTheGameAndShowsWhoIsAheadSoFar) {
  DialogueGame d;
  TestGame& t = d.t;
  // A small y counts as yes. The save doesn't end the dialogue: it shows the standing and needs
  // the Esc to leave.
  t.keys({"y", kEscKey});
  EXPECT_EQ(nextAfter([&] { endGameDialogue(t.game); }), kResumePlay);
  EXPECT_EQ(t.state().gameSaved, 1);
  EXPECT_EQ(readFile(d.folder / "VALDO.DAT"), writeSavedGame(t.state()));
  // The fixture gives PC 900 in cash, and ANN is the one named as ahead. Her name is printed five
  // wide, hence the two blanks before the comma.
  EXPECT_EQ(t.textAt(3, 8, 15, 40), "So Far...      ANN  , your are ahead... ");
  // A save in this run leaves the high scores alone.
  EXPECT_EQ(d.folder.names(), std::vector<std::string>{"VALDO.DAT"});
}

TEST(EndGameDialogue, AFailedSaveIsReportedAndTheQuestionAskedAgain) {
  DialogueGame d;
  TestGame& t = d.t;
  // With dir naming a plain file, no path beneath it can be opened, so the save fails whatever the
  // permissions.
  writeFile(d.folder / "plain", "a file, not a folder");
  t.game.dir = (d.folder / "plain").string();
  t.keys({"Y"});
  // The single key is spent on the question; the wait after the error message then finds none and
  // throws, leaving the message on the screen.
  EXPECT_THROW(endGameDialogue(t.game), KeysExhausted);
  EXPECT_EQ(t.textAt(3, 1, 1, 25), "SAVING CURRENT GAME..... ");
  // The question stood on this same row. The message has 45 characters, and the five blanks after
  // it show that the longer text was wiped.
  EXPECT_EQ(t.textAt(3, 3, 1, 50), "CAN'T SAVE THE GAME... THE FOLDER ISN'T THERE     ");
  EXPECT_EQ(t.textAt(3, 5, 1, 26), "PRESS ANY KEY TO CONTINUE ");
  EXPECT_EQ(t.vm.display.visiblePage(), 3);

  // This is the same game under a second name: the dialogue is entered anew after the exception. Y
  // fails again, the blank dismisses the message, and Esc answers the repeated question.
  TestGame& again = d.t;
  again.keys({"Y", " ", kEscKey});
  EXPECT_EQ(nextAfter([&] { endGameDialogue(again.game); }), kResumePlay);
  EXPECT_EQ(again.row(3, 1).substr(0, 12), "GAME OVER...");
  EXPECT_EQ(again.state().gameSaved, 0);
  EXPECT_EQ(again.state().players[1].propertyCount, 1);
}

// Each way a save can fail, with a save already there that must survive it.
TEST(SaveGame, AFailedSaveLeavesThePreviousOneAsItWas) {
  // These bytes needn't be a valid save, since they are just compared and never loaded.
  const std::string previous = "THE PREVIOUS SAVE\r\n";
  {
    SCOPED_TRACE("a full disk");
    DialogueGame d;
    writeFile(d.folder / "VALDO.DAT", previous);
    std::string message;
    {
      // The 200 token-and-slot lines alone take at least 19 bytes apiece, 3800 in all, so a limit
      // of 1000 stops the write partway. The inner braces confine the limit to the save.
      FileSizeLimit limit(1000);
      EXPECT_FALSE(saveGame(d.t.game, message));
    }
    EXPECT_EQ(message, "CAN'T SAVE THE GAME... THE DISK IS FULL");
    EXPECT_EQ(readFile(d.folder / "VALDO.DAT"), previous);
    EXPECT_EQ(d.folder.names(), std::vector<std::string>{"VALDO.DAT"});  // no temporary file
  }
  {
    SCOPED_TRACE("a folder named VALDO.DAT");
    DialogueGame d;
    fs::create_directory(d.folder / "VALDO.DAT");
    // The file inside shows that the folder is neither emptied nor replaced to make room.
    writeFile(d.folder / "VALDO.DAT" / "inside", previous);
    std::string message;
    EXPECT_FALSE(saveGame(d.t.game, message));
    EXPECT_EQ(message, "CAN'T SAVE THE GAME... VALDO.DAT IS A FOLDER");
    EXPECT_EQ(readFile(d.folder / "VALDO.DAT" / "inside"), previous);
    EXPECT_EQ(d.folder.names(), std::vector<std::string>{"VALDO.DAT"});
  }
  {
    SCOPED_TRACE("a folder that is not there");
    DialogueGame d;
    // The save doesn't create a missing folder; it reports it.
    d.t.game.dir = (d.folder / "gone").string();
    std::string message;
    EXPECT_FALSE(saveGame(d.t.game, message));
    EXPECT_EQ(message, "CAN'T SAVE THE GAME... THE FOLDER ISN'T THERE");
  }
}

TEST(SaveGame, AReadOnlyFolderKeepsThePreviousSave) {
  DialogueGame d;
  const std::string previous = "THE PREVIOUS SAVE\r\n";
  writeFile(d.folder / "VALDO.DAT", previous);
  std::string message;
  {
    // The braces end the read-only state before the checks, since the second save below must be
    // able to write.
    ReadOnlyFolder readOnly(d.folder.path());
    // Permissions don't bind some users, root for one; there the save would succeed and the test
    // would prove nothing.
    if (!readOnly.works()) GTEST_SKIP() << "no way to make a folder read-only here";
    EXPECT_FALSE(saveGame(d.t.game, message));
  }
  EXPECT_EQ(message, "CAN'T SAVE THE GAME... THE DISK IS WRITE PROTECTED");
  EXPECT_EQ(readFile(d.folder / "VALDO.DAT"), previous);
  EXPECT_EQ(d.folder.names(), std::vector<std::string>{"VALDO.DAT"});
  // Once the folder can be written again, the save goes through and replaces the old one.
  EXPECT_TRUE(saveGame(d.t.game, message));
  EXPECT_EQ(readFile(d.folder / "VALDO.DAT"), writeSavedGame(d.t.state()));
}

TEST(SaveGame, AGameTheFileCouldNotGiveBackIsNotReportedSaved) {
  DialogueGame d;
  const std::string previous = "THE PREVIOUS SAVE\r\n";
  writeFile(d.folder / "VALDO.DAT", previous);
  writeFile(d.folder / "VALDO.AUT", previous);
  d.t.game.autoSave.owned = true;  // the game's own automatic save
  // A house on a railroad: written as it stands, it would be refused when read.
  d.t.owns(1, {5});
  d.t.state().deeds[5].buildings = 1;
  std::string message;
  // The refusal comes before VALDO.DAT is touched, though the disk itself would have taken the
  // bytes.
  EXPECT_FALSE(saveGame(d.t.game, message));
  EXPECT_EQ(message, "CAN'T SAVE THE GAME... IT WOULD NOT READ BACK");
  EXPECT_EQ(readFile(d.folder / "VALDO.DAT"), previous);
  // A good save ends the automatic one.
  d.t.state().deeds[5].buildings = 0;
  EXPECT_TRUE(saveGame(d.t.game, message));
  EXPECT_EQ(d.folder.names(), std::vector<std::string>{"VALDO.DAT"});
}

TEST(GameFiles, AWriteThroughASymbolicLinkReplacesItsTarget) {
  TempFolder folder;
  fs::create_directory(folder / "shared");
  writeFile(folder / "shared" / "scores", "OLD");
  // The link's text is relative, so it resolves from the folder holding the link, not from the
  // working directory.
  fs::create_symlink("shared/scores", folder / "VALDO.SCR");
  ASSERT_EQ(writeGameFile(folder / "VALDO.SCR", "NEW"), 0);
  // A replacement made at the link's own path would turn it into a plain file and leave the target
  // at OLD.
  EXPECT_TRUE(fs::is_symlink(folder / "VALDO.SCR"));
  EXPECT_EQ(readFile(folder / "shared" / "scores"), "NEW");
  // A link to nothing yet makes its target.
  fs::create_symlink("shared/later", folder / "VALDO.DAT");
  ASSERT_EQ(writeGameFile(folder / "VALDO.DAT", "SAVED"), 0);
  EXPECT_TRUE(fs::is_symlink(folder / "VALDO.DAT"));
  EXPECT_EQ(readFile(folder / "shared" / "later"), "SAVED");
}

TEST(GameFiles, OnlyTheGamesOwnStaleTemporaryFilesAreRemoved) {
  TempFolder folder;
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  const std::vector<std::string> stale = {".VALDO.DAT.a1B2c3", ".VALDO.SCR.ZZZZZZ"};
  // Near misses: a removable name is a dot, a listed file name, a dot, and exactly six letters or
  // digits. Here the endings have three, seven, or a hyphen among six; OTHER.DAT isn't listed, and
  // the last two have no leading dot.
  const std::vector<std::string> kept = {".VALDO.DAT.abc",    ".VALDO.DAT.a1B2c3x",
                                         ".OTHER.DAT.a1B2c3", ".VALDO.DAT.ab-cde",
                                         "VALDO.DAT",         "notes.txt"};
  for (const auto& name : stale) writeFile(folder / name, "x");
  for (const auto& name : kept) writeFile(folder / name, "x");
  for (const auto& name : stale) fs::last_write_time(folder / name, longAgo);
  // These are aged as well, so that their names alone can be what spares them.
  for (const auto& name : kept) fs::last_write_time(folder / name, longAgo);
  // Here the name does match, and its fresh time is what spares it.
  writeFile(folder / ".VALDO.AUT.q9w8e7", "a save under way in another game");
  removeStaleTemporaryFiles(folder.path(), {"VALDO.DAT", "VALDO.SCR", "VALDO.AUT"});
  std::vector<std::string> left = folder.names();
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = kept;
  expected.push_back(".VALDO.AUT.q9w8e7");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

// The program clears them as it starts, before the title.
TEST(GameFiles, TheProgramRemovesStaleTemporaryFilesAtStart) {
  TestGame t;
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  writeFile(t.files / ".VALDO.DAT.k3j2h1", "half a save");
  fs::last_write_time(t.files / ".VALDO.DAT.k3j2h1", longAgo);
  writeFile(t.files / ".VALDO.SCR.p0o9i8", "a write under way");
  ProgramOptions options;
  options.dir = t.files.str();
  // No keys are scripted, so the program stops at its first wait for one, by which time the
  // removal has run.
  EXPECT_THROW(runProgram(t.machine, options), KeysExhausted);
  EXPECT_EQ(t.files.names(), std::vector<std::string>{".VALDO.SCR.p0o9i8"});
}

}  // namespace
}  // namespace valdo::test
