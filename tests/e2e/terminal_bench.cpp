// Responsiveness of valdo in a terminal, measured through a pseudo-terminal of 80 x 25 that
// this program reads like a terminal emulator would: the CPU used while idle, the time from a
// key to the whole answer on the screen, the bytes written over a scripted game against
// repainting the whole screen at every update, and the start-up time to the title screen.
// A benchmark, not a test: it prints figures and fails only when the game does not answer.
//
//   valdo_terminal_bench VALDO [--quick]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// How long the output must stay quiet before an answer counts as complete. The time of the
// answer is that of its last byte, so the quiet wait itself is not counted.
constexpr auto kQuiet = std::chrono::milliseconds(40);
constexpr auto kGiveUp = std::chrono::seconds(10);

constexpr std::string_view kF1 = "\x1bOP";
constexpr std::string_view kF3 = "\x1bOR";
constexpr std::string_view kF7 = "\x1b[18~";

class PtyGame {
 public:
  PtyGame(const std::string& valdo, const std::vector<std::string>& options,
          const std::vector<std::string>& env = {}) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> argv = {const_cast<char*>(valdo.c_str())};
      for (const std::string& o : options) argv.push_back(const_cast<char*>(o.c_str()));
      argv.push_back(nullptr);
      execv(valdo.c_str(), argv.data());
      _exit(127);
    }
  }
  ~PtyGame() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      drain();
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }
  std::size_t bytes() const { return bytes_; }

  void send(std::string_view keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      throw std::runtime_error("writing to the terminal failed");
    }
  }

  // Reads until nothing came for kQuiet; returns the time of the last byte (or of the call
  // when nothing came at all) and whether anything came.
  std::pair<Clock::time_point, bool> settle(Clock::duration firstByteWait = kGiveUp) {
    Clock::time_point last = Clock::now();
    bool any = false;
    const auto giveUp = Clock::now() + firstByteWait;
    for (;;) {
      const auto wait =
          any ? kQuiet
              : std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
      if (wait.count() <= 0) break;
      pollfd fd{master_, POLLIN, 0};
      const int ready = poll(&fd, 1, static_cast<int>(wait.count()));
      if (ready <= 0) {
        if (any || ready < 0) break;
        continue;
      }
      char buf[65536];
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      last = Clock::now();
      any = true;
      bytes_ += static_cast<std::size_t>(n);
      recent_.append(buf, static_cast<std::size_t>(n));
      if (recent_.size() > 1 << 20) recent_.erase(0, recent_.size() - (1 << 19));
    }
    return {last, any};
  }

  // Sends keys and waits for the answer to end; a key may have no answer at all.
  Clock::time_point press(std::string_view keys,
                          Clock::duration firstByteWait = std::chrono::milliseconds(500)) {
    send(keys);
    return settle(firstByteWait).first;
  }

  // What arrived since the last call.
  std::string takeRecent() {
    std::string out;
    out.swap(recent_);
    return out;
  }

  // CPU time of the process so far in seconds: the scheduler's own count in nanoseconds
  // where the kernel keeps it, else the clock ticks of /proc/PID/stat.
  double cpuSeconds() const {
    std::ifstream sched("/proc/" + std::to_string(pid_) + "/schedstat");
    long long ns = -1;
    if (sched >> ns && ns >= 0) return static_cast<double>(ns) / 1e9;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    // The fields after the command name in parentheses: utime is the 14th, stime the 15th.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14 || i == 15) ticks += std::stol(field);
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  void drain() {
    for (int i = 0; i < 50; ++i) {
      char buf[4096];
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 20) <= 0 || read(master_, buf, sizeof buf) <= 0) break;
    }
  }

  pid_t pid_ = -1;
  int master_ = -1;
  Clock::time_point started_;
  std::size_t bytes_ = 0;
  std::string recent_;
};

std::vector<std::string> gameOptions(const std::string& dir) {
  return {"--pause-unit", "0", "--sound", "off", "--seed", "1", "--dir", dir};
}

// Through the help screens and the questions to the game screen of ANN, BOB and the computer,
// properties dealt.
void setUp(PtyGame& game) {
  game.settle();
  for (std::string_view key : {"\r", "\r", "y", "n", "2", "ANN\r", "BOB\r", "y", "y"}) {
    game.press(key);
  }
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const std::size_t i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1));
  return v[i];
}

std::string scratchDir() {
  std::string pattern = "/tmp/valdo-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void startUp(const std::string& valdo, const std::string& dir, int runs) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    // Pauses of a millisecond keep the title up for three seconds: the first burst of output
    // is the title screen alone.
    PtyGame game(valdo, {"--pause-unit", "1", "--sound", "off", "--dir", dir});
    const auto [last, any] = game.settle();
    const std::string drawn = game.takeRecent();
    if (!any || drawn.find("V A L D O R I N") == std::string::npos) {
      throw std::runtime_error("no title screen");
    }
    ms.push_back(Ms(last - game.started()).count());
  }
  std::printf("start-up to the title screen drawn: median %.1f ms, max %.1f ms (%d starts)\n",
              percentile(ms, 50), percentile(ms, 100), runs);
}

void idle(const std::string& valdo, const std::string& dir, int seconds) {
  PtyGame game(valdo, gameOptions(dir));
  setUp(game);
  const double before = game.cpuSeconds();
  const auto start = Clock::now();
  game.settle(std::chrono::seconds(seconds));  // nothing is typed: the game only waits
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double used = game.cpuSeconds() - before;
  std::printf("idle loop: %.3f%% of one core over %.0f s (%.1f ms of CPU)\n", 100.0 * used / wall,
              wall, used * 1000.0);
}

void keyToScreen(const std::string& valdo, const std::string& dir, int keys) {
  PtyGame game(valdo, gameOptions(dir));
  setUp(game);
  // F1 three times (BOB, the computer, ANN again), then the board (F7) and back (space).
  const std::string_view cycle[] = {kF1, kF1, kF1, kF7, " "};
  std::vector<double> ms;
  for (int i = 0; i < keys; ++i) {
    const std::string_view key = cycle[static_cast<std::size_t>(i) % std::size(cycle)];
    const auto sent = Clock::now();
    game.send(key);
    const auto [last, any] = game.settle();
    if (!any) throw std::runtime_error("a key was not answered");
    ms.push_back(Ms(last - sent).count());
  }
  std::printf(
      "key to screen (%d keys: F1 between seats, F7 and back): median %.2f ms, "
      "99th percentile %.2f ms\n",
      keys, percentile(ms, 50), percentile(ms, 99));
}

// A game of ANN, BOB and the computer, `rolls` throws of the humans: F3, then "n" for
// whatever the move asks (the income tax, the end of the turn); the computer plays its own
// turns in between. Returns the bytes the terminal received.
struct GameBytes {
  std::size_t bytes = 0;
  int prompts = 0;  // end-of-turn prompts seen: the game went on as scripted
};

GameBytes scriptedGame(const std::string& valdo, const std::vector<std::string>& env, int rolls) {
  const std::string dir = scratchDir();
  GameBytes result;
  {
    PtyGame game(valdo, gameOptions(dir), env);
    setUp(game);
    game.takeRecent();
    const auto noAnswer = std::chrono::milliseconds(200);
    for (int i = 0; i < rolls; ++i) {
      game.press(kF3);
      game.press("n", noAnswer);
      game.press("n", noAnswer);
      const std::string out = game.takeRecent();
      for (std::size_t at = out.find("PRESS ANY KEY TO CONTINUE"); at != std::string::npos;
           at = out.find("PRESS ANY KEY TO CONTINUE", at + 1)) {
        ++result.prompts;
      }
    }
    result.bytes = game.bytes();
  }
  std::system(("rm -rf " + dir).c_str());
  return result;
}

void bytesWritten(const std::string& valdo, int rolls) {
  const GameBytes minimal = scriptedGame(valdo, {}, rolls);
  const GameBytes full = scriptedGame(valdo, {"VALDO_FULL_REDRAW=1"}, rolls);
  std::printf(
      "bytes over a scripted game (%d rolls of ANN and BOB, the computer's turns "
      "between): %zu (%zu per roll); repainting the whole screen at every update: %zu; "
      "ratio %.3f\n",
      rolls, minimal.bytes, minimal.bytes / static_cast<std::size_t>(rolls), full.bytes,
      static_cast<double>(minimal.bytes) / static_cast<double>(full.bytes));
  std::printf("  (end-of-turn prompts seen: %d and %d)\n", minimal.prompts, full.prompts);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s VALDO [--quick]\n", argv[0]);
    return 2;
  }
  const std::string valdo = argv[1];
  const bool quick = argc > 2 && std::string_view(argv[2]) == "--quick";
  try {
    const std::string dir = scratchDir();
    startUp(valdo, dir, quick ? 5 : 20);
    idle(valdo, dir, quick ? 2 : 10);
    keyToScreen(valdo, dir, quick ? 50 : 200);
    bytesWritten(valdo, quick ? 10 : 50);
    std::system(("rm -rf " + dir).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdo_terminal_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
