// The automatic save: what it brings back, which game writes and removes it, what is refused,
// and the links it never follows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/auto_save_format.h"
#include "files/game_file_io.h"
#include "files/saved_game_format.h"
#include "flow/main_loop.h"
#include "flow/saved_game.h"
#include "flow/setup.h"
#include "support/game_files.h"
#include "support/harness.h"
#include "support/pause_watch.h"

namespace valdo::test {
namespace {

// Three seats, the second to move with a throw owed for two doubles, saved once in this run.
void betweenTurns(TestGame& t) {
  t.seats({"ANN", "BOB", "PC"}).owns(2, {6, 8}).cash(2, 1877).at(2, 17);
  GameState& s = t.state();
  s.currentPlayer = 2;
  s.lastThrower = 2;
  s.doublesCount = 2;
  s.gameSaved = 1;
}

TEST(AutoSaveFile, BringsBackTheTurnAsItStood) {
  TestGame t;
  betweenTurns(t);
  const std::string bytes = writeAutoSave(t.state());
  // The saved game's lines come first as they are: renamed VALDO.DAT, it resumes as a saved
  // game would.
  const std::string saved = writeSavedGame(t.state());
  EXPECT_EQ(bytes.substr(0, saved.size()), saved);
  TestGame back;
  back.seats({"X"});
  EXPECT_FALSE(readSavedGame(bytes, back.game.tables, back.state()));
  EXPECT_EQ(back.state().currentPlayer, 1);  // a saved game knows no seat to move

  TestGame resumed;
  resumed.seats({"X"});
  ASSERT_FALSE(readAutoSave(bytes, resumed.game.tables, resumed.state()));
  const GameState& r = resumed.state();
  EXPECT_EQ(r.seatCount, 3);
  EXPECT_EQ(r.players[2].cash, 1877);
  EXPECT_EQ(r.currentPlayer, 2);
  EXPECT_EQ(r.lastThrower, 2);
  EXPECT_EQ(r.doublesCount, 2);
  EXPECT_EQ(r.gameSaved, 1);
}

TEST(AutoSaveFile, AnyChangeIsRefusedAndChangesNothing) {
  TestGame t;
  betweenTurns(t);
  const std::string good = writeAutoSave(t.state());
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bytes = good;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  TestGame outOfPlay;
  betweenTurns(outOfPlay);
  outOfPlay.state().currentPlayer = 4;
  TestGame tooManyDoubles;
  betweenTurns(tooManyDoubles);
  tooManyDoubles.state().doublesCount = 3;
  using Kind = AutoSaveFault::Kind;
  struct Case {
    const char* what;
    std::string bytes;
    Kind kind;
  };
  const std::vector<Case> cases = {
      {"one digit of the cash", replaced(" 1877 ", " 9877 "), Kind::kDamaged},
      {"the last line cut off", good.substr(0, good.size() - 18), Kind::kDamaged},
      {"a byte added", good + " ", Kind::kDamaged},
      {"the saved game alone", writeSavedGame(t.state()), Kind::kDamaged},
      {"nothing", "", Kind::kDamaged},
      {"a seat to move out of play", writeAutoSave(outOfPlay.state()), Kind::kBroken},
      {"three doubles owed", writeAutoSave(tooManyDoubles.state()), Kind::kBroken},
  };
  for (const Case& c : cases) {
    TestGame into;
    into.seats({"X"});
    const GameState before = into.state();
    const auto fault = readAutoSave(c.bytes, into.game.tables, into.state());
    ASSERT_TRUE(fault.has_value()) << c.what;
    EXPECT_EQ(fault->kind, c.kind) << c.what;
    EXPECT_EQ(writeAutoSave(into.state()), writeAutoSave(before)) << c.what;
  }
}

// At the start: a damaged file is said so, a missing one is not, and what was offered is what
// Y resumes, even when the file changes in between (another game in the folder ending).
TEST(AutoSave, TheOfferIsReadOnceAndADamagedFileIsSaidSo) {
  TestGame t;
  betweenTurns(t);
  const std::string good = writeAutoSave(t.state());
  writeFile(t.files / "VALDO.AUT", good);
  t.game.dir = t.files.str();
  std::string message;
  const auto offered = readSave(t.game, message, true);
  ASSERT_TRUE(offered.has_value()) << message;
  fs::remove(t.files / "VALDO.AUT");
  EXPECT_FALSE(readSave(t.game, message, true));
  EXPECT_EQ(message, "NO INTERRUPTED GAME FOUND");
  TestGame fresh;
  fresh.game.dir = t.files.str();
  ASSERT_TRUE(loadGame(fresh.game, *offered));
  EXPECT_EQ(fresh.state().players[2].cash, 1877);
  EXPECT_TRUE(fresh.game.autoSave.owned);

  std::string damaged = good;
  damaged.replace(damaged.find(" 1877 "), 6, " 9877 ");
  writeFile(t.files / "VALDO.AUT", damaged);
  EXPECT_FALSE(readSave(t.game, message, true));
  EXPECT_EQ(message, "THE INTERRUPTED GAME IS DAMAGED AND CAN'T BE CONTINUED");
  TestGame asked;
  asked.game.dir = t.files.str();
  asked.keys({" ", " ", "Y"});
  asked.runUntilKeysRunOut([](Game& g) { startUp(g, {}); });
  EXPECT_EQ(asked.row(0, 23).substr(0, 45), "Is this a continuation of a prior game (Y-N)?");
  EXPECT_EQ(readFile(t.files / "VALDO.AUT"), damaged);  // left for the players to look at
}

// A game removes only the automatic save it wrote or resumed: one declined at the start stays
// until the new game's first turn has replaced it, and a second game in the folder neither
// offers, writes nor removes the first one's.
TEST(AutoSave, OnlyTheGameWhoseFileItIsReplacesOrRemovesIt) {
  TestGame old;
  betweenTurns(old);
  const std::string declined = writeAutoSave(old.state());
  TestGame t;
  t.seats({"EVE", "PC"});
  t.game.dir = t.files.str();
  writeFile(t.files / "VALDO.AUT", declined);
  removeAutoSave(t.game);  // F10 and Y, or the end screens, before the first turn ended
  EXPECT_EQ(readFile(t.files / "VALDO.AUT"), declined);
  ASSERT_EQ(autoSaveGame(t.game), 0);  // the first turn's end
  EXPECT_EQ(readFile(t.files / "VALDO.AUT"), writeAutoSave(t.state()));
  removeAutoSave(t.game);
  EXPECT_FALSE(fs::exists(t.files / "VALDO.AUT"));

  writeFile(t.files / "VALDO.AUT", declined);
  const FolderClaim first(t.files.path());
  ASSERT_TRUE(first.held());
  const FolderClaim second(t.files.path());
  EXPECT_FALSE(second.held());
  TestGame other;
  other.game.dir = t.files.str();
  other.game.autoSave.folder = second.held();
  other.keys({" ", " ", "Y"});
  other.runUntilKeysRunOut([](Game& g) { startUp(g, {}); });
  EXPECT_EQ(other.row(0, 23).substr(0, 45), "Is this a continuation of a prior game (Y-N)?");
  other.seats({"BOB"});
  EXPECT_EQ(autoSaveGame(other.game), 0);
  removeAutoSave(other.game);
  EXPECT_EQ(readFile(t.files / "VALDO.AUT"), declined);
}

// A turn that could not be saved is said at once and stays readable: the computer's move
// clears the message area as it starts, so before it the warning has a pause of its own (its
// greeting's pause came before the warning). A failure that no errno names is said too.
TEST(AutoSave, AFailedSaveIsSeenWhoeverMovesNext) {
  struct Case {
    const char* next;
    bool heldForTheComputer;
  };
  for (const Case c : {Case{"BOB", false}, Case{"PC", true}}) {
    TestGame t;
    t.seats({"ANN", c.next});
    GameState& s = t.state();
    s.lastMover = 1;
    s.lastSquare = 40;
    s.die1 = 1;
    s.die2 = 2;
    t.game.dir = (t.files / "gone").string();
    t.keys({" "});
    const WatchedRun run = runWatchingPauses(t, [](Game& game) {
      FolderClaim claim(game.dir);
      AutoSaver saver(game, claim);
      game.observer = &saver;
      finishTurn(game);
      game.observer = nullptr;
    });
    EXPECT_FALSE(run.keysRanOut) << c.next;
    const std::string warning = "AUTOMATIC SAVE FAILED...";
    int held = 0;
    for (const SeenPause& pause : run.pauses) {
      if (pause.messageArea.find(warning) != std::string::npos)
        held += static_cast<int>(pause.units);
    }
    EXPECT_EQ(held, c.heldForTheComputer ? 1000 * s.displayTimeFactor : 0) << c.next;
    EXPECT_EQ(t.messageArea().substr(80, 24), warning) << c.next;
    EXPECT_EQ(t.messageArea().substr(120, 22), "THE FOLDER ISN'T THERE") << c.next;
  }

  TestGame t;
  t.seats({"ANN", "BOB"});
  t.game.dir = t.files.str();
  t.state().players[2].name = "BO,B";
  EXPECT_EQ(autoSaveGame(t.game), kAutoSaveUnwritableText);
  EXPECT_FALSE(fs::exists(t.files / "VALDO.AUT"));
  reportFailedAutoSave(t.game, kAutoSaveUnwritableText);
  EXPECT_EQ(t.messageArea().substr(120, 39), "A NAME OR OPTION HAS A COMMA OR A QUOTE");
  reportFailedAutoSave(t.game, kAutoSaveUnreadable);
  EXPECT_EQ(t.messageArea().substr(120, 22), "IT WOULD NOT READ BACK");
}

// A second game in the folder takes the automatic save over once the first has ended, but
// never writes over an automatic save the first left behind (it was cut short): that one
// waits for a new start, where its players are asked.
TEST(AutoSave, TheSecondGameTakesOverOnlyAFolderLeftClean) {
  TestGame t;
  t.seats({"EVE", "PC"});
  t.game.dir = t.files.str();
  auto first = std::make_unique<FolderClaim>(t.files.path());
  FolderClaim claim(t.files.path());
  t.game.autoSave.folder = claim.held();
  ASSERT_FALSE(t.game.autoSave.folder);
  takeOverAutoSave(t.game, claim);
  EXPECT_FALSE(t.game.autoSave.folder);  // the first is still at play

  first.reset();  // killed: its automatic save stays
  writeFile(t.files / "VALDO.AUT", "THE OTHER GAME");
  takeOverAutoSave(t.game, claim);
  EXPECT_FALSE(t.game.autoSave.folder);
  EXPECT_EQ(autoSaveGame(t.game), 0);
  EXPECT_EQ(readFile(t.files / "VALDO.AUT"), "THE OTHER GAME");
  // ...and the folder is free again for a game started to offer it.
  EXPECT_TRUE(FolderClaim(t.files.path()).held());

  fs::remove(t.files / "VALDO.AUT");  // that game ended through its end screens
  takeOverAutoSave(t.game, claim);
  EXPECT_TRUE(t.game.autoSave.folder);
  EXPECT_FALSE(FolderClaim(t.files.path()).held());
  EXPECT_EQ(autoSaveGame(t.game), 0);
  EXPECT_EQ(readFile(t.files / "VALDO.AUT"), writeAutoSave(t.state()));
}

// The automatic save's name is never followed as a link: in a folder others can write to, a
// link planted there would have every turn overwrite the file it points to. The saved game and
// the high scores follow a link only when it is the player's or the folder owner's.
TEST(AutoSave, LinksPlantedInTheFolderAreNotFollowed) {
  TestGame t;
  t.seats({"ANN", "PC"});
  t.game.dir = t.files.str();
  TempFolder elsewhere;
  writeFile(elsewhere / "victim", "PRECIOUS");
  fs::create_symlink(elsewhere / "victim", t.files / "VALDO.AUT");
  EXPECT_EQ(autoSaveGame(t.game), kRefusedLink);
  EXPECT_EQ(readFile(elsewhere / "victim"), "PRECIOUS");
  EXPECT_TRUE(fs::is_symlink(t.files / "VALDO.AUT"));
  std::string message;
  EXPECT_FALSE(readSave(t.game, message, true));
  EXPECT_EQ(message, "THE INTERRUPTED GAME CAN'T BE READ... VALDO.AUT IS A LINK");
  reportFailedAutoSave(t.game, kRefusedLink);
  EXPECT_EQ(t.messageArea().substr(80, 40), "AUTOMATIC SAVE FAILED...               \n");
  EXPECT_EQ(t.messageArea().substr(120, 19), "VALDO.AUT IS A LINK");

  // Someone else's link (only root can make one here) in a folder that is not theirs.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  fs::create_symlink(elsewhere / "victim", t.files / "VALDO.DAT");
  ASSERT_EQ(::lchown((t.files / "VALDO.DAT").c_str(), 65534, 65534), 0);
  EXPECT_FALSE(saveGame(t.game, message));
  EXPECT_EQ(message, "CAN'T SAVE THE GAME... VALDO.DAT IS A LINK");
  EXPECT_EQ(readFile(elsewhere / "victim"), "PRECIOUS");
  EXPECT_EQ(readGameFile(t.files / "VALDO.DAT", 100).error, kRefusedLink);
  // The folder's owner may link it: the folder is theirs to arrange.
  ASSERT_EQ(::chown(t.files.str().c_str(), 65534, 65534), 0);
  EXPECT_TRUE(saveGame(t.game, message)) << message;
  EXPECT_EQ(readFile(elsewhere / "victim"), writeSavedGame(t.state()));
}

}  // namespace
}  // namespace valdo::test
