#pragma once
// The headless commands of the program: --simulate, --merge and --bench.
#include <cstdio>
#include <string>
#include <vector>

#include "sim/run.h"
#include "sim/simulation.h"

namespace valdo::sim {

struct SimulationOutput {
  bool json = false;
  std::string csvFile;   // one line per game, or "" for none
  std::string plotFile;  // the SVG picture, or "" for none
};

// Plays the games (of one shard, on `jobs` workers) and prints the summary (JSON when asked) to
// `out`; the progress bar and any problem go to `err`. SIGINT or SIGTERM stops the run after the
// turn under way: the summary is then of the games finished, and `signal` is set to the signal;
// a second signal ends the program at once. Returns the exit status: 0, 1 when a game broke a
// rule or got stuck or a file could not be written, 2 when --csv and --plot name one file,
// 128 + the signal when stopped.
int runSimulation(const SimulationSettings& settings, Shard shard, int jobs,
                  const SimulationOutput& output, std::FILE* out, std::FILE* err, int& signal);

// Reads the JSON summaries of the shards of one run and prints the summary of the whole run,
// exactly as the run itself would. Returns 0, or 1 with one line on `err` (2 when --plot names
// one of the summaries).
int runMerge(const std::vector<std::string>& files, const SimulationOutput& output, std::FILE* out,
             std::FILE* err);

// A fixed, seeded workload, played with full screens and headless on one core: prints turns per
// second of each, the bare floor of the same turns, and the checksums of the final states (and
// of the pages). With more than one job, also the headless speed on that many workers.
int runBench(int jobs, std::FILE* out);

// The bare floor: `turns` turns of only the two dice draws and the token's steps, round the
// seats of a game of `seats`. Returns a digest of where the tokens stand.
long floorRun(long turns, int seats, std::uint64_t seed);

}  // namespace valdo::sim
