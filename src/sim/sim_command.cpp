#include "sim/sim_command.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <string>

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

bool reportProblems(const GameResult& result, const SimulationSettings& settings, long index,
                    std::FILE* err) {
  if (result.problems.empty()) return false;
  std::fprintf(err, "valdo: game %ld of the run seeded %llu (%s):\n", index + 1,
               static_cast<unsigned long long>(settings.seed),
               result.end == GameEnd::stuck ? "stuck" : "a rule broken");
  for (const std::string& line : result.problems) std::fprintf(err, "  %s\n", line.c_str());
  return true;
}

RunDescription describe(const SimulationSettings& settings) {
  RunDescription run{settings, optionsOfRun(settings), {}};
  run.defaults = loadTables().optionDefaults;
  return run;
}

}  // namespace

int runSimulation(const SimulationSettings& settings, bool json, std::FILE* out, std::FILE* err) {
  const RunDescription run = describe(settings);
  Summary summary(settings.seats);
  Simulator simulator;
  {
    ProgressBar progress(settings.games, err);
    for (long i = 0; i < settings.games; ++i) {
      const GameResult result = simulator.play(settings, i);
      if (reportProblems(result, settings, i, err)) return 1;
      summary.add(result);
      progress.update(i + 1);
    }
  }
  const std::string text =
      json ? jsonSummary(summary, run) : textSummary(summary, run, loadTables());
  std::fputs(text.c_str(), out);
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

int runBench(std::FILE* out) {
  SimulationSettings settings;
  settings.games = 400;
  settings.seats = 4;
  settings.seed = 20240612;
  settings.maxTurns = 1000;

  Summary summary(settings.seats);
  const double start = cpuSeconds();
  Simulator simulator;
  for (long i = 0; i < settings.games; ++i) {
    const GameResult result = simulator.play(settings, i);
    if (reportProblems(result, settings, i, stderr)) return 1;
    summary.add(result);
  }
  const double seconds = cpuSeconds() - start;

  // The floor, run a few times over for a time long enough to measure.
  constexpr int kFloorRounds = 20;
  const double floorStart = cpuSeconds();
  long digest = 0;
  for (int round = 0; round < kFloorRounds; ++round) {
    digest += floorRun(summary.turns(), settings.seats, settings.seed + round);
  }
  const double floorSeconds = (cpuSeconds() - floorStart) / kFloorRounds;

  const double rate = static_cast<double>(summary.turns()) / seconds;
  const double floorRate = static_cast<double>(summary.turns()) / floorSeconds;
  std::fprintf(out, "games     %ld of %d computer seats, seed %llu, at most %ld turns\n",
               summary.games(), settings.seats, static_cast<unsigned long long>(settings.seed),
               settings.maxTurns);
  std::fprintf(out, "turns     %ld in %.3f s of CPU\n", summary.turns(), seconds);
  std::fprintf(out, "speed     %.0f turns per second\n", rate);
  std::fprintf(out, "floor     %.0f turns per second of only the dice and the token steps\n",
               floorRate);
  std::fprintf(out, "ratio     the whole game takes %.0f times as long as the floor\n",
               floorRate / rate);
  std::fprintf(out, "checksum  %016llx\n", static_cast<unsigned long long>(summary.checksum()));
  // The floor's digest is printed so that its work cannot be left out by the compiler.
  std::fprintf(out, "floor digest %ld\n", digest);
  return 0;
}

}  // namespace valdo::sim
