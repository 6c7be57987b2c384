#include "sim/sim_command.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/game.h"
#include "core/game_state.h"
#include "platform/random.h"
#include "sim/progress.h"
#include "sim/report.h"
#include "sim/sim_machine.h"
#include "sim/statistics.h"

namespace valdo::sim {
namespace {

double cpuSeconds() {
  timespec t{};
  // Where no CPU clock is kept (in a browser, or under node), the wall clock stands in.
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool reportProblems(const GameResult& result, const SimulationSettings& settings, std::FILE* err) {
  if (result.problems.empty()) return false;
  std::fprintf(err, "valdo: game %ld of the run seeded %llu (%s):\n", result.index + 1,
               static_cast<unsigned long long>(settings.seed),
               result.end == GameEnd::stuck ? "stuck" : "a rule broken");
  for (const std::string& line : result.problems) std::fprintf(err, "  %s\n", line.c_str());
  return true;
}

RunDescription describe(const SimulationSettings& settings, Shard shard) {
  RunDescription run{settings, optionsOfRun(settings), {}, shard};
  run.defaults = loadTables().optionDefaults;
  return run;
}

#ifndef __EMSCRIPTEN__
// SIGINT and SIGTERM, blocked on every thread of the run and taken by one thread that only
// waits for them: the games stop between two games, and nothing runs inside a handler.
class StopOnSignal {
 public:
  StopOnSignal() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    // Signals that were ignored when the run started (nohup, a job runner) stay ignored.
    for (int sig : {SIGINT, SIGTERM}) {
      struct sigaction old {};
      if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
        sigdelset(&signals_, sig);
      }
    }
    pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
    watcher_ = std::jthread([this](std::stop_token token) {
      const timespec tick{0, 50'000'000};
      while (!token.stop_requested()) {
        const int sig = sigtimedwait(&signals_, nullptr, &tick);
        if (sig <= 0) continue;
        if (signal_ == 0) {
          signal_ = sig;
          stop.store(true);
          continue;
        }
        // A second signal: whoever sent it will not wait for the summary. End at once, by
        // that signal, as if nothing had caught it.
        endNow(sig);
      }
    });
  }
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;
  ~StopOnSignal() {
    watcher_.request_stop();
    if (watcher_.joinable()) watcher_.join();
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  // The signal that stopped the run, or 0; read once the run is over.
  int signal() {
    watcher_.request_stop();
    if (watcher_.joinable()) watcher_.join();
    return signal_;
  }

  std::atomic<bool> stop{false};

 private:
  static void endNow(int sig) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(sig, &plain, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    pthread_kill(pthread_self(), sig);
    std::_Exit(128 + sig);  // not reached: the signal ends the process
  }

  sigset_t signals_{};
  sigset_t previous_{};
  std::atomic<int> signal_{0};
  std::jthread watcher_;
};
#else
// A page has no signals to stop a run by, and no threads to wait for them on.
class StopOnSignal {
 public:
  int signal() { return 0; }
  std::atomic<bool> stop{false};
};
#endif

bool writeFile(const std::string& path, const std::string& text, const char* option,
               std::FILE* err) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  bool ok = f != nullptr;
  if (ok) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
  }
  if (!ok)
    std::fprintf(err, "valdo: %s: cannot write '%s': %s\n", option, path.c_str(),
                 std::strerror(errno));
  return ok;
}

// Whether two names given on the command line are one file: the same file when it is there,
// the same place in the folders when it is not yet.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error) && !error) return true;
  const auto placeA = std::filesystem::weakly_canonical(a, error);
  if (error) return false;
  const auto placeB = std::filesystem::weakly_canonical(b, error);
  return !error && placeA == placeB;
}

// More than any summary takes: the turn histogram, its one long part, holds one entry per
// different turn count, a few hundred even for millions of games.
constexpr std::size_t kSummaryLimit = 16 << 20;

// The text of a summary file, or nothing (with the reason on `err`) when it cannot be read or
// is larger than any summary, as /dev/zero would be.
std::optional<std::string> readSummaryFile(const std::string& file, std::FILE* err) {
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) {
    text.resize(kSummaryLimit + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  if (!in && !in.eof()) {
    std::fprintf(err, "valdo: --merge: cannot read '%s'\n", file.c_str());
    return std::nullopt;
  }
  if (text.size() > kSummaryLimit) {
    std::fprintf(err, "valdo: --merge: '%s' is larger than any summary of a run (%zu MB)\n",
                 file.c_str(), kSummaryLimit >> 20);
    return std::nullopt;
  }
  return text;
}

void printSummary(const Summary& summary, const RunDescription& run, const SimulationOutput& output,
                  std::FILE* out) {
  const std::string text =
      output.json ? jsonSummary(summary, run) : textSummary(summary, run, loadTables());
  std::fputs(text.c_str(), out);
  std::fflush(out);
}

}  // namespace

int runSimulation(const SimulationSettings& settings, Shard shard, int jobs,
                  const SimulationOutput& output, std::FILE* out, std::FILE* err, int& signal) {
  signal = 0;
  if (!output.csvFile.empty() && !output.plotFile.empty() &&
      sameFile(output.csvFile, output.plotFile)) {
    std::fprintf(err, "valdo: --csv and --plot name the same file '%s'\n", output.csvFile.c_str());
    return 2;
  }
  const RunDescription run = describe(settings, shard);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> csv(nullptr, &std::fclose);
  if (!output.csvFile.empty()) {
    csv.reset(std::fopen(output.csvFile.c_str(), "w"));
    if (csv == nullptr) {
      std::fprintf(err, "valdo: --csv: cannot write '%s': %s\n", output.csvFile.c_str(),
                   std::strerror(errno));
      return 1;
    }
    std::fputs(csvHeading(settings.seats).c_str(), csv.get());
  }

  Summary summary(settings.seats);
  bool broken = false;
  long played = 0;
  // Held until the summary is out: a second signal waits until then, and then ends the
  // program as the first one would.
  StopOnSignal stopper;
  {
    RunPlan plan{settings, shard, jobs, &stopper.stop};
    ProgressBar progress(gamesInShard(settings.games, shard), err);
    played = playGames(plan, [&](const GameResult& result) {
      if (reportProblems(result, settings, err)) {
        broken = true;
        return false;
      }
      summary.add(result);
      if (csv != nullptr) std::fputs(csvLine(result, settings.seats).c_str(), csv.get());
      progress.update(summary.games());
      return true;
    });
    progress.finish();
    signal = stopper.signal();
  }
  if (broken) return 1;
  if (signal != 0 && played < gamesInShard(settings.games, shard)) {
    std::fprintf(err, "valdo: stopped by signal %d after %ld of %ld games; their summary:\n",
                 signal, played, gamesInShard(settings.games, shard));
  } else if (signal != 0) {
    std::fprintf(err, "valdo: signal %d came after the last game; the run is complete\n", signal);
  }
  printSummary(summary, run, output, out);
  bool written = true;
  if (csv != nullptr) {
    const bool ok = std::ferror(csv.get()) == 0;
    if (std::fclose(csv.release()) != 0 || !ok) {
      std::fprintf(err, "valdo: --csv: cannot write '%s'\n", output.csvFile.c_str());
      written = false;
    }
  }
  if (!output.plotFile.empty()) {
    written =
        writeFile(output.plotFile, svgPlot(summary, run, loadTables()), "--plot", err) && written;
  }
  if (signal != 0) return 128 + signal;
  return written ? 0 : 1;
}

int runMerge(const std::vector<std::string>& files, const SimulationOutput& output, std::FILE* out,
             std::FILE* err) {
  const Tables& tables = loadTables();
  std::vector<ReadSummary> parts;
  for (const std::string& file : files) {
    // The picture would replace a summary before anyone could merge it again.
    if (!output.plotFile.empty() && sameFile(file, output.plotFile)) {
      std::fprintf(err, "valdo: --plot: '%s' is one of the summaries to merge\n",
                   output.plotFile.c_str());
      return 2;
    }
  }
  for (const std::string& file : files) {
    const std::optional<std::string> text = readSummaryFile(file, err);
    if (!text) return 1;
    try {
      parts.push_back(readJsonSummary(*text, tables));
    } catch (const std::runtime_error& e) {
      std::fprintf(err, "valdo: --merge: '%s' %s\n", file.c_str(), e.what());
      return 1;
    }
  }
  ReadSummary merged;
  try {
    merged = mergeSummaries(parts);
  } catch (const std::runtime_error& e) {
    std::fprintf(err, "valdo: --merge: %s\n", e.what());
    return 1;
  }
  printSummary(merged.summary, merged.run, output, out);
  if (!output.plotFile.empty() &&
      !writeFile(output.plotFile, svgPlot(merged.summary, merged.run, tables), "--plot", err)) {
    return 1;
  }
  return 0;
}

long floorRun(long turns, int seats, std::uint64_t seed) {
  FastRandom generator(seed);
  Random& random = generator;  // drawn through the machine's interface, as the game draws
  GameState s;
  s.seatCount = seats;
  for (int p = 1; p <= seats; ++p) s.tokenAt[kGo][p] = p;
  for (long t = 0; t < turns; ++t) {
    const int p = static_cast<int>(t % seats) + 1;
    Player& pl = s.players[p];
    const int die1 = static_cast<int>(std::floor(6 * random.next())) + 1;
    const int die2 = static_cast<int>(std::floor(6 * random.next())) + 1;
    int square = pl.position;
    s.tokenAt[square][p] = 0;
    for (int step = 1; step <= die1 + die2; ++step) {
      if (++square > kSquares) square = 1;
      if (step == die1 + die2) s.tokenAt[square][p] = p;
      pl.position = square;
    }
  }
  long digest = 0;
  for (int p = 1; p <= seats; ++p) digest = digest * 41 + s.players[p].position;
  return digest;
}

namespace {

struct Timed {
  Summary summary{4};
  // The games' page checksums combined in order, as this bench has always printed them.
  std::uint64_t pagesChecksum = 0;
  double seconds = 0;
  bool broken = false;
};

// Timed by the CPU time of the process, or with `wallClock` by the clock on the wall (for many
// workers).
Timed benchRun(const SimulationSettings& settings, int jobs, bool wallClock) {
  Timed timed;
  timed.summary = Summary(settings.seats);
  const double start = wallClock ? wallSeconds() : cpuSeconds();
  playGames(RunPlan{settings, Shard{}, jobs, nullptr}, [&](const GameResult& result) {
    if (reportProblems(result, settings, stderr)) {
      timed.broken = true;
      return false;
    }
    timed.summary.add(result);
    timed.pagesChecksum = (timed.pagesChecksum ^ result.pagesChecksum) * 0x100000001B3ULL + 1;
    return true;
  });
  timed.seconds = (wallClock ? wallSeconds() : cpuSeconds()) - start;
  return timed;
}

}  // namespace

int runBench(int jobs, std::FILE* out) {
  SimulationSettings settings;
  settings.games = 400;
  settings.seats = 4;
  settings.seed = 20240612;
  settings.maxTurns = 1000;

  settings.fullScreens = true;
  const Timed full = benchRun(settings, 1, false);
  settings.fullScreens = false;
  const Timed headless = benchRun(settings, 1, false);
  if (full.broken || headless.broken) return 1;
  const long turns = full.summary.turns();

  // The floor, run a few times over for a time long enough to measure.
  constexpr int kFloorRounds = 20;
  const double floorStart = cpuSeconds();
  long digest = 0;
  for (int round = 0; round < kFloorRounds; ++round) {
    digest += floorRun(turns, settings.seats, settings.seed + round);
  }
  const double floorSeconds = (cpuSeconds() - floorStart) / kFloorRounds;
  const double floorRate = static_cast<double>(turns) / floorSeconds;

  const auto speed = [&](const char* label, const Timed& t) {
    const double rate = static_cast<double>(t.summary.turns()) / t.seconds;
    std::fprintf(out,
                 "%-9s %.0f turns per second on one core (%.3f s of CPU), %.0f times the floor\n",
                 label, rate, t.seconds, floorRate / rate);
  };
  std::fprintf(out, "games     %ld of %d computer seats, seed %llu, at most %ld turns\n",
               full.summary.games(), settings.seats, static_cast<unsigned long long>(settings.seed),
               settings.maxTurns);
  std::fprintf(out, "turns     %ld, played with full screens and headless\n", turns);
  std::fprintf(out, "floor     %.0f turns per second of only the dice and the token steps\n",
               floorRate);
  speed("full", full);
  speed("headless", headless);
  if (jobs > 1) {
    // As many games for each worker as the one worker plays, timed on the wall.
    const Timed one = benchRun(settings, 1, true);
    SimulationSettings more = settings;
    more.games = settings.games * jobs;
    const Timed many = benchRun(more, jobs, true);
    if (one.broken || many.broken) return 1;
    const double oneRate = static_cast<double>(one.summary.turns()) / one.seconds;
    const double manyRate = static_cast<double>(many.summary.turns()) / many.seconds;
    std::fprintf(out,
                 "jobs %-4d %.0f turns per second headless on %d workers, %.2f times one worker\n",
                 jobs, manyRate, jobs, manyRate / oneRate);
  }
  // The checksum of the final states and pages, on a line of its own for scripts to read.
  std::fprintf(out, "checksum  %016llx\n", static_cast<unsigned long long>(full.pagesChecksum));
  std::fprintf(out, "state     %016llx of the final states, full screens\n",
               static_cast<unsigned long long>(full.summary.checksum()));
  std::fprintf(out, "state     %016llx of the final states, headless\n",
               static_cast<unsigned long long>(headless.summary.checksum()));
  // The floor's digest is printed so that its work cannot be left out by the compiler.
  std::fprintf(out, "floor digest %ld\n", digest);
  return full.summary.checksum() == headless.summary.checksum() ? 0 : 1;
}

}  // namespace valdo::sim
