// How valdo behaves as a terminal program: the terminal is given back exactly as it was found
// however the game ends, Ctrl+Z and fg, a window too small or larger than 80 x 25, a locale
// without UTF-8, and the command line.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <thread>

#include "core/game.h"
#include "core/game_state.h"
#include "core/groups.h"
#include "core/tables.h"
#include "e2e/game_driver.h"
#include "files/saved_game_format.h"
#include "platform/virtual_machine.h"

namespace valdo::e2e {
namespace {

class TerminalProgram : public testing::Test {
 protected:
  void SetUp() override {
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  ScratchDir dir;
};

// A POSIX shell line for one argument.
std::string quoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string commandLine(const std::vector<std::string>& argv) {
  std::string out;
  for (const std::string& a : argv) out += (out.empty() ? "" : " ") + quoted(a);
  return out;
}

// How a game is ended in the restore test.
struct Ending {
  const char* name;
  const char* how;  // "F10", "C-c" or a signal name for kill(1)
  int status;
};

class TerminalRestored : public TerminalProgram, public testing::WithParamInterface<Ending> {};

// A shell in the pane notes the terminal modes, runs the game (after `before`, a command that
// runs it, such as prlimit) and notes them again; Ctrl+C reaches it too, so it traps SIGINT (the
// game gets the default action back on exec). The game's process id is left in game.pid.
std::vector<std::string> gameInShell(const ScratchDir& dir,
                                     const std::vector<std::string>& before = {}) {
  const std::string script =
      "cd " + quoted(dir.file("")) +
      " && stty -a > before.txt && echo BEFORE THE GAME && trap : INT && "
      "sh -c 'echo $$ > game.pid; exec \"$@\"' game \"$@\"; echo $? > status.txt; "
      "stty -a > after.txt; echo SHELL AGAIN; exec sleep 600";
  std::vector<std::string> command = {"sh", "-c", script, "restore-test"};
  command.insert(command.end(), before.begin(), before.end());
  const auto game = valdoCommand({}, dir.file(""));
  command.insert(command.end(), game.begin(), game.end());
  return command;
}

std::string gamePid(const ScratchDir& dir) {
  const std::string pid = readFile(dir.file("game.pid"));
  return pid.substr(0, pid.find('\n'));
}

TEST_P(TerminalRestored, SameModesMainScreenAndCursorAsBefore) {
  TmuxPane pane(gameInShell(dir), dir);
  passHelpScreens(pane);
  setUpNewGame(pane, {"ANN"}, true, false);
  EXPECT_EQ(pane.format("#{alternate_on}"), "1");

  const std::string how = GetParam().how;
  if (how == "F10") {
    pane.keys({"F10"});
    pane.waitForTextAt(3, 1, "DO YOU WISH TO SAVE THE BOARD");
    pane.keys({"n"});
    pane.waitForText("Press any key to end game or <ESC> to resume game");
    pane.keys({"Enter"});
  } else if (how == "C-c") {
    pane.keys({"C-c"});
  } else {
    ASSERT_EQ(run({"kill", "-s", how, gamePid(dir)}).status, 0);
  }
  const CapturedScreen s = pane.waitForText("SHELL AGAIN");
  EXPECT_EQ(readFile(dir.file("status.txt")), std::to_string(GetParam().status) + "\n");
  EXPECT_EQ(readFile(dir.file("after.txt")), readFile(dir.file("before.txt")));
  // Back on the main screen, as the shell left it, with the cursor shown.
  EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_EQ(s.line(1), "BEFORE THE GAME") << s.dump();
  EXPECT_FALSE(s.contains("VALDORIN")) << s.dump();
}

INSTANTIATE_TEST_SUITE_P(Endings, TerminalRestored,
                         testing::Values(Ending{"F10", "F10", 0}, Ending{"CtrlC", "C-c", 130},
                                         Ending{"Sigterm", "TERM", 143},
                                         Ending{"Sighup", "HUP", 129}),
                         [](const testing::TestParamInfo<Ending>& tested) {
                           return tested.param.name;
                         });

// A saved game whose computer, seat 1, moves first when it is continued, and builds with a
// buys threshold far beyond any count.
void writeComputerToMove(const std::string& path) {
  const Tables tables = loadTables();
  GameState s;
  s.options = tables.optionDefaults;
  s.options.set(20, "1");     // always builds
  s.options.set(26, "1e10");  // buys threshold
  s.seatCount = 2;
  initNewGame(s, tables);
  s.players[1].name = "PC";
  s.players[2].name = "ANN  ";
  Player& pc = s.players[1];
  pc.cash = 5000;
  pc.propertyCount = 2;
  pc.holdings[1] = 1;
  pc.holdings[2] = 3;
  for (int sq : {1, 3}) {
    s.deeds[sq].ownerCode = 11;
    s.deeds[sq].buildings = 4;
  }
  s.bank.housesLeft -= 8;
  std::ofstream(path, std::ios::binary) << writeSavedGame(s);
}

// A terminating signal while the computer moves ends the program at once, the terminal as it
// was found.
TEST_F(TerminalProgram, SigtermWhileTheComputerMovesEndsAtOnce) {
  writeComputerToMove(dir.file("VALDO.DAT"));
  TmuxPane pane(gameInShell(dir), dir);
  passHelpScreens(pane);
  pane.keys({"y"});
  pane.waitForTextAt(23, 1, kContinueQuestion);
  pane.keys({"y"});
  // The computer moves as soon as the game screen is up.
  pane.waitForTextAt(25, 1, "1-Nxt");
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_EQ(run({"kill", "-s", "TERM", gamePid(dir)}).status, 0);
  pane.waitForText("SHELL AGAIN");
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1));
  EXPECT_EQ(readFile(dir.file("status.txt")), "143\n");
  EXPECT_EQ(readFile(dir.file("after.txt")), readFile(dir.file("before.txt")));
}

// A game of ANN and the computer, continued with ANN $1000 in debt and every deed the
// computer's: what her throw from St. Charles Place costs ends the game. The debt stands on the
// game screen before the end-of-game screen takes its place (without its pause the terminal
// would never show it): a rent with the owner's claim and the sum, a tax or a card with the
// cash left, the sum the header shows. The dice are seeded so that most runs land on a rent,
// but the idle wait stirs the random numbers as long as it lasts, so a busy machine may land
// elsewhere: every landing is checked for what it must show.
TEST_F(TerminalProgram, TheDebtThatEndsTheGameIsSeenBeforeTheEnd) {
  {
    const Tables tables = loadTables();
    VirtualMachine vm;
    Machine machine{vm.display, vm.keyboard, vm.speaker, vm.clock, vm.random, vm.presenter};
    Game game(machine);
    GameState& s = game.state;
    s.seatCount = 2;
    initNewGame(s, tables);
    s.players[1].name = "ANN  ";
    s.players[2].name = "PC";
    s.players[1].cash = -1000;
    s.players[1].position = 11;
    s.tokenAt[kGo][1] = 0;
    s.tokenAt[11][1] = 1;
    s.freeParkingPot = 0;
    Player& pc = s.players[2];
    for (int sq = 1; sq <= kSquares; ++sq) {
      if (tables.squares[sq].price == 0) continue;
      pc.holdings[++pc.propertyCount] = sq;
      s.deeds[sq].ownerCode = 2;
    }
    analyzeGroups(game, 2);
    std::ofstream(dir.file("VALDO.DAT"), std::ios::binary) << writeSavedGame(s);
  }
  // A millisecond a pause unit: the last words stand for two seconds.
  TmuxPane pane(valdoCommand({}, dir.file(""), {"--pause-unit", "1", "--seed", "1"}), dir);
  passHelpScreens(pane);
  pane.keys({"y"});
  pane.waitForTextAt(23, 1, kContinueQuestion);
  pane.keys({"y"});
  waitForListingOf(pane, "ANN");
  pane.keys({"F3"});

  // A busy machine (a sanitizer build, every test at once) can take long to get there.
  constexpr std::chrono::milliseconds kPatient{60000};
  // The questions on the way (a card's utility throws) are answered; the move's last words
  // are what the game screen shows once nothing more is asked.
  auto has = [](const CapturedScreen& now, std::string_view text) {
    return messageArea(now).find(text) != std::string::npos;
  };
  auto asks = [&](const CapturedScreen& now) {
    return has(now, "TIMES THE VALUE ON THE DICE") && !has(now, "OWE");
  };
  auto gameScreen = [](const CapturedScreen& now) { return now.line(25).starts_with("1-Nxt"); };
  // The last picture of the game screen with words in the message area before the end
  // screens is what the held lines showed: whatever the throw met (a rent, a tax, any card).
  std::optional<CapturedScreen> before;
  auto watch = [&](const CapturedScreen& now) {
    if (asks(now)) return true;
    if (gameScreen(now) && messageArea(now).find_first_not_of(" \n") != std::string::npos) {
      before = now;
    }
    return now.dump().find("net worth") != std::string::npos;
  };
  CapturedScreen s = pane.waitUntil(watch, "the move to end the game", kPatient);
  for (int thrown = 0; asks(s) && thrown < 3; ++thrown) {
    pane.keys({"F3"});
    s = pane.waitUntil(watch, "the move to end the game", kPatient);
  }
  EXPECT_FALSE(gameScreen(s)) << s.dump();
  ASSERT_TRUE(before.has_value()) << "the game ended with nothing of the move seen";
  const std::string shown = messageArea(*before);
  const std::string header = before->text(1, 41, 38);
  std::smatch cash;
  ASSERT_TRUE(std::regex_search(header, cash, std::regex(R"(you now have +-\$(\d+))"))) << header;
  std::smatch owed;
  if (std::regex_search(shown, owed, std::regex(R"(YOU OWE ME +\$(\d+))"))) {
    EXPECT_NE(shown.find("AH HA.. I OWN "), std::string::npos) << shown;
    EXPECT_GT(std::stoi(owed[1]), 0) << shown;
  } else if (shown.find("NOW HAVE") != std::string::npos) {
    // The cash left after a tax or a card, as the header has it.
    EXPECT_TRUE(std::regex_search(shown, std::regex("NOW HAVE \\$ +-" + cash[1].str())))
        << shown << header;
  } else if (shown.find("FREE PARKING") != std::string::npos) {
    // Nothing more is charged, and the debt is the one she came with.
    EXPECT_EQ(cash[1].str(), "1000") << shown;
  }
}

// A file-size limit makes a save fail as a full disk does: the automatic save of the first turn
// says so at once, F10 still tells its own failure, the game goes on and gives the terminal
// back as it was.
TEST_F(TerminalProgram, AFileSizeLimitIsAFullDisk) {
  if (run({"prlimit", "--version"}).status != 0) GTEST_SKIP() << "prlimit is not installed";
  TmuxPane pane(gameInShell(dir, {"prlimit", "--fsize=1000"}), dir);
  passHelpScreens(pane);
  setUpNewGame(pane, {"ANN", "BOB"}, false, true);
  pane.keys({"F3"});
  finishMove(pane);
  pane.keys({"Space"});
  const CapturedScreen warned = pane.waitForText("AUTOMATIC SAVE FAILED...");
  EXPECT_EQ(warned.text(20, 1, 16), "THE DISK IS FULL") << warned.dump();
  EXPECT_FALSE(std::filesystem::exists(dir.file("VALDO.AUT")));
  pane.keys({"F10"});
  pane.waitForTextAt(3, 1, "DO YOU WISH TO SAVE THE BOARD");
  pane.keys({"y"});
  pane.waitForText("CAN'T SAVE THE GAME... THE DISK IS FULL");
  pane.keys({"Enter"});
  pane.waitForTextAt(3, 1, "DO YOU WISH TO SAVE THE BOARD");
  pane.keys({"n"});
  pane.waitForText("Press any key to end game or <ESC> to resume game");
  pane.keys({"Enter"});
  pane.waitForText("SHELL AGAIN");
  EXPECT_EQ(readFile(dir.file("status.txt")), "0\n");
  EXPECT_EQ(readFile(dir.file("after.txt")), readFile(dir.file("before.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("VALDO.DAT")));
}

// The peak memory of a running process, in kilobytes (VmHWM of /proc/PID/status).
long peakKilobytes(const std::string& pid) {
  std::ifstream status("/proc/" + pid + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// A paste of megabytes is typed ahead as a keyboard buffer takes it: the first keys are kept,
// the rest dropped, and the game's memory stays where it was (it once grew by 85 bytes for
// every byte pasted).
TEST_F(TerminalProgram, AHugePasteIsDroppedNotHeld) {
  // A sanitizer build keeps what is freed aside for a while (256 MB of it by default): too
  // little of it here, so that what the game holds is what is measured.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options =
      std::string(asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") +
      "quarantine_size_mb=1";
  TmuxPane pane(gameInShell(dir, {"env", "ASAN_OPTIONS=" + options}), dir);
  passHelpScreens(pane);
  setUpNewGame(pane, {"ANN", "BOB"}, false, true);
  const std::string pid = gamePid(dir);
  const long before = peakKilobytes(pid);
  ASSERT_GT(before, 0);
  {
    std::ofstream paste(dir.file("paste.txt"));
    paste << std::string(4 << 20, 'x');
  }
  pane.paste(dir.file("paste.txt"));
  // The game still answers once the paste has gone through (F1 may fall among the dropped
  // keys, so it is pressed until the listing turns).
  bool answered = false;
  for (int tries = 0; tries < 20 && !answered; ++tries) {
    pane.keys({"F1"});
    try {
      pane.waitUntil(
          [](const CapturedScreen& s) { return readListing(s).header.starts_with("BOB"); },
          "the listing of BOB", std::chrono::milliseconds(1000));
      answered = true;
    } catch (const WaitTimedOut&) {
    }
  }
  EXPECT_TRUE(answered);
  EXPECT_LT(peakKilobytes(pid), before + 32 * 1024) << "before: " << before << " kB";
}

// Whether the process sleeps in a write (the first field of /proc/PID/syscall is the number of
// the call it is blocked in; "running" while it runs).
bool blockedWriting(pid_t pid) {
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  return (call >> number) && (number == SYS_write || number == SYS_writev);
}

// A terminal that stops reading (a stalled ssh, a frozen emulator): the game blocks writing its
// screen, and a signal must still end it, the terminal restored as far as it will take it. The
// game runs on a pseudo-terminal of the test's own, which reads the title and then nothing
// while redraws (window size changes) fill what the terminal holds.
TEST(StalledTerminal, SigtermAndSighupStillEndTheGame) {
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    ScratchDir dir;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const auto argv = valdoCommand({}, dir.file(""));
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      signal(SIGTERM, SIG_DFL);
      signal(SIGHUP, SIG_DFL);
      execvp(args[0], args.data());
      _exit(127);
    }
    // The title is out: the game has taken the terminal.
    std::string seen;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen.find("V A L D O R I N") == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp) {
      pollfd fd{master, POLLIN, 0};
      if (poll(&fd, 1, 100) > 0) {
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
      }
    }
    ASSERT_NE(seen.find("V A L D O R I N"), std::string::npos);
    // Nothing is read from here on. Each size change redraws the whole screen, until the game
    // is seen stuck in a write: the signal must find it there, or the test proves nothing.
    bool stuck = false;
    const auto enough = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int round = 0; !stuck && std::chrono::steady_clock::now() < enough; ++round) {
      size.ws_col = static_cast<unsigned short>(round % 2 == 0 ? 100 : 80);
      size.ws_row = static_cast<unsigned short>(round % 2 == 0 ? 40 : 25);
      ioctl(master, TIOCSWINSZ, &size);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (round % 50 == 49 && blockedWriting(pid)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stuck = blockedWriting(pid);
      }
    }
    ASSERT_TRUE(stuck) << "the game never blocked writing to the terminal";
    kill(pid, sig);
    int status = 0;
    pid_t ended = 0;
    for (int tick = 0; tick < 100 && ended == 0; ++tick) {
      ended = waitpid(pid, &status, WNOHANG);
      if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    close(master);
    EXPECT_NE(ended, 0) << "the game did not end";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
  }
}

// Under a wrapper script the game is not the shell's own child: the shell may continue the job
// before the game has stopped itself. Stopped and continued again and again, it always comes
// back.
TEST_F(TerminalProgram, CtrlZAndFgUnderAWrapperScriptNeverLeaveItStopped) {
  TmuxPane pane({"env", "PS1=$ ", "bash", "--norc", "--noprofile", "-i"}, dir);
  pane.waitForText("$");
  pane.type("cd " + quoted(dir.file("")) + " && sh -c '\"$@\"; echo WRAPPER-DONE' wrapper " +
            commandLine(valdoCommand({}, dir.file(""))));
  pane.keys({"Enter"});
  pane.waitForTextAt(24, 1, "Press any key to continue...");
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    pane.keys({"C-z"});
    // The shell may tell of the wrapper's stop while the game still shows its screen, so the
    // sign that the game has stopped is the main screen back.
    pane.waitUntil([&](const CapturedScreen&) { return pane.format("#{alternate_on}") == "0"; },
                   "the main screen");
    pane.type("clear; fg");
    pane.keys({"Enter"});
    pane.waitForTextAt(24, 1, "Press any key to continue...");
  }
  pane.keys({"Enter"});
  pane.waitForTextAt(3, 1, "Up to 4 people can play.");
  pane.keys({"C-c"});
  pane.waitForText("WRAPPER-DONE");
}

TEST_F(TerminalProgram, CtrlZSuspendsAndFgRedraws) {
  TmuxPane pane({"env", "PS1=$ ", "bash", "--norc", "--noprofile", "-i"}, dir);
  pane.waitForText("$");
  pane.type("cd " + quoted(dir.file("")) + " && stty -a > before.txt && " +
            commandLine(valdoCommand({}, dir.file(""))));
  pane.keys({"Enter"});
  pane.waitForTextAt(24, 1, "Press any key to continue...");
  pane.keys({"Enter"});
  const CapturedScreen help = pane.waitForTextAt(3, 1, "Up to 4 people can play.");

  pane.keys({"C-z"});
  pane.waitForText("Stopped");
  EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag}"), "0 1");
  // The echo shows its answer only once it has run; the line typed does not.
  pane.type("stty -a > stopped.txt; echo STOPPED-$((1 + 1))");
  pane.keys({"Enter"});
  pane.waitForText("STOPPED-2");
  EXPECT_EQ(readFile(dir.file("stopped.txt")), readFile(dir.file("before.txt")));

  pane.type("fg");
  pane.keys({"Enter"});
  pane.waitUntil(
      [&](const CapturedScreen& s) {
        for (int r = 1; r <= 25; ++r) {
          if (s.row(r) != help.row(r)) return false;
        }
        return true;
      },
      "the help screen drawn again as it was");
  EXPECT_EQ(pane.format("#{alternate_on}"), "1");
  // The game goes on where it was.
  pane.keys({"Enter"});
  pane.waitForTextAt(23, 1, kColourQuestion);
  pane.keys({"C-c"});
  pane.waitForText("$");
  pane.type("echo status-$?");
  pane.keys({"Enter"});
  pane.waitForText("status-130");
}

TEST_F(TerminalProgram, ResizeAsksForRoomThenRedrawsInTheTopLeft) {
  TmuxPane pane(valdoCommand({}, dir.file("")), dir);
  passHelpScreens(pane);
  const CapturedScreen game = setUpNewGame(pane, {"ANN", "BOB"}, false, true);

  pane.resize(70, 20);
  CapturedScreen s = pane.waitForText("Please make the window at least 80 x 25");
  EXPECT_TRUE(s.contains("(it is 70 x 20 now)")) << s.dump();
  // Keys typed while the window is too small are thrown away, not played later.
  pane.keys({"F3"});
  pane.resize(80, 25);
  auto sameGame = [&](const CapturedScreen& now) {
    for (int r = 1; r <= 25; ++r) {
      if (now.text(r, 1, 80) != game.row(r)) return false;
    }
    return true;
  };
  pane.waitUntil(sameGame, "the game screen exactly as it was");

  // Larger: the 80 x 25 screen stays in the top left corner, the rest blank.
  pane.resize(100, 30);
  s = pane.waitUntil(sameGame, "the game screen in the top left corner");
  for (int r = 1; r <= 30; ++r) {
    EXPECT_EQ(s.text(r, r <= 25 ? 81 : 1, r <= 25 ? 20 : 100), std::string(r <= 25 ? 20 : 100, ' '))
        << r;
  }
  // The F3 typed before was not played; this one is.
  EXPECT_EQ(readDice(s), std::make_pair(0, 0));
  pane.keys({"F3"});
  finishMove(pane);
}

TEST_F(TerminalProgram, LocaleWithoutUtf8DrawsLinesFromTheTerminalsOwnSet) {
  TmuxPane pane(valdoCommand({"LANG=C", "LC_ALL=C"}, dir.file("")), dir);
  passHelpScreens(pane);
  CapturedScreen s = setUpNewGame(pane, {"ANN", "BOB"}, false, true);
  struct Expected {
    int row;
    int col;
    const char* ch;    // a line-drawing character by its VT100 letter, or plain
    bool lineDrawing;  // from the terminal's own line-drawing set
    bool reverse;
  } cells[] = {
      {1, 1, "l", true, false},
      {1, 2, "q", true, false},
      {1, 26, "k", true, false},
      {2, 1, "x", true, false},
      {15, 1, "m", true, false},
      {15, 26, "j", true, false},
      {1, 40, "l", true, false},
      {24, 79, "j", true, false},
      // A block of a listing bar: a blank in reverse video shows the bar's colour.
      {2, 43, " ", false, true},
  };
  for (const Expected& e : cells) {
    const ScreenCell& c = s.cell(e.row, e.col);
    EXPECT_EQ(c.ch, e.ch) << e.row << "," << e.col;
    EXPECT_EQ(c.lineDrawing, e.lineDrawing) << e.row << "," << e.col;
    EXPECT_EQ(c.reverse, e.reverse) << e.row << "," << e.col;
  }
  // The bar keeps its colour.
  EXPECT_EQ(s.cell(2, 43).fg, s.cell(2, 44).fg);
  EXPECT_EQ(s.line(25), kMenuLine);
  EXPECT_FALSE(s.cell(25, 1).lineDrawing);
  // Nothing but ASCII reaches a terminal that was not promised UTF-8.
  pane.keys({"F3"});
  s = pane.capture();
  for (int r = 1; r <= 25; ++r) {
    for (unsigned char c : s.row(r)) EXPECT_LT(c, 0x80) << "row " << r << ": " << s.row(r);
  }
  finishMove(pane);
}

TEST(CommandLine, HelpVersionAndRefusals) {
  const RunResult help = run({VALDO_BINARY, "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* item : {"--help", "--version", "--seed", "--sound", "--pause-unit", "--dir",
                           "Alt+1", "Alt+0", "Alt+O", "Ctrl+F1", "F10"}) {
    EXPECT_NE(help.output.find(item), std::string::npos) << item;
  }
  // Every long option of --help is in the manual page.
  // (groff writes the minus signs of options as \-.)
  std::string manual = readFile(VALDO_SOURCE_DIR "/man/valdo.6");
  for (std::size_t at = manual.find("\\-"); at != std::string::npos; at = manual.find("\\-", at)) {
    manual.erase(at, 1);
  }
  for (std::size_t at = help.output.find("--"); at != std::string::npos;
       at = help.output.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (
        end < help.output.size() &&
        (std::isalnum(static_cast<unsigned char>(help.output[end])) || help.output[end] == '-')) {
      ++end;
    }
    const std::string option = help.output.substr(at + 2, end - at - 2);
    if (option.empty()) continue;
    EXPECT_NE(manual.find("--" + option), std::string::npos) << "--" << option;
  }

  const RunResult version = run({VALDO_BINARY, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.output.starts_with("valdo ")) << version.output;
  // The manual page names the same version in its title line.
  const std::string versionNumber = version.output.substr(6, version.output.find('\n') - 6);
  EXPECT_NE(manual.find("\"valdo " + versionNumber + "\""), std::string::npos) << versionNumber;

  const RunResult wrong = run({VALDO_BINARY, "--colour"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.output.find("valdo --help"), std::string::npos) << wrong.output;
  // Standard input here is not a terminal.
  const RunResult noTerminal = run({VALDO_BINARY});
  EXPECT_EQ(noTerminal.status, 1);
  EXPECT_NE(noTerminal.output.find("terminal"), std::string::npos) << noTerminal.output;
  // A game that cannot start leaves the file named for its sound as it was.
  ScratchDir dir;
  std::FILE* keep = std::fopen(dir.file("keep.wav").c_str(), "w");
  ASSERT_NE(keep, nullptr);
  std::fputs("KEEP ME", keep);
  std::fclose(keep);
  EXPECT_EQ(run({VALDO_BINARY, "--sound-file", dir.file("keep.wav")}).status, 1);
  EXPECT_EQ(readFile(dir.file("keep.wav")), "KEEP ME");
}

TEST(Install, ProgramAndManualPageInPlace) {
  ScratchDir prefix;
  const RunResult installed =
      run({VALDO_CMAKE, "--install", VALDO_BUILD_DIR, "--prefix", prefix.file("")});
  ASSERT_EQ(installed.status, 0) << installed.output;
  const auto program = prefix.path() / "bin" / "valdo";
  EXPECT_EQ(run({program.string(), "--version"}).output, run({VALDO_BINARY, "--version"}).output);
  const auto manuals = prefix.path() / "share" / "man" / "man6";
  EXPECT_TRUE(std::filesystem::exists(manuals / "valdo.6.gz") ||
              std::filesystem::exists(manuals / "valdo.6"))
      << installed.output;
}

}  // namespace
}  // namespace valdo::e2e
