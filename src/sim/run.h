#pragma once
// Playing the games of a run on many threads. Each game depends only on the run's settings
// and its number, so the workers share nothing but the next number to play; the results are
// handed over in the order of the games, whatever the number of workers.
#include <atomic>
#include <functional>

#include "sim/simulation.h"

namespace valdo::sim {

// The games of a run that this process plays: those of index i with i mod count = part - 1.
struct Shard {
  long part = 1;
  long count = 1;
};

// The games of `shard` in a run of settings.games, in order.
long gamesInShard(long games, Shard shard);

struct RunPlan {
  SimulationSettings settings;
  Shard shard;
  int jobs = 1;
  // Set from outside (a signal) to stop: the games already handed over are all there will be.
  const std::atomic<bool>* stop = nullptr;
};

// Plays the games of the plan and calls `take` for each in order, on the calling thread.
// `take` returns false to stop the run. Returns the number of games handed over.
long playGames(const RunPlan& plan, const std::function<bool(const GameResult&)>& take);

// The workers to use when none is asked for: every core the process may run on.
int defaultJobs();

}  // namespace valdo::sim
