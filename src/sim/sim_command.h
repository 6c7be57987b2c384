#pragma once
// The two headless commands of the program: --simulate and --bench.
#include <cstdio>

#include "sim/simulation.h"

namespace valdo::sim {

// Plays the games and prints the summary (JSON when asked) to `out`; the progress bar and any
// problem go to `err`. Returns the exit status: 0, or 1 when a game broke a rule or got stuck.
int runSimulation(const SimulationSettings& settings, bool json, std::FILE* out, std::FILE* err);

// A fixed, seeded workload: prints turns per second, the bare floor of the same turns, and a
// checksum of the final states. Returns the exit status.
int runBench(std::FILE* out);

// The bare floor: `turns` turns of only the two dice draws and the token's steps, round the
// seats of a game of `seats`. Returns a digest of where the tokens stand.
long floorRun(long turns, int seats, std::uint64_t seed);

}  // namespace valdo::sim
