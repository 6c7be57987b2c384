// What a command line asks of the simulator: its settings and where its reports go. Shared by
// the terminal's main and the page's, so that both read --simulate the same way.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "app/command_line.h"
#include "sim/sim_command.h"
#include "sim/simulation.h"

namespace valdo {

inline sim::SimulationOutput simulationOutput(const CommandLine& line) {
  return {line.simulation.json, line.simulation.csvFile, line.simulation.plotFile};
}

// Without --seed the clock seeds the run; the summary shows the seed, so that the run can be
// repeated.
inline sim::SimulationSettings simulationSettings(const CommandLine& line) {
  sim::SimulationSettings settings;
  settings.games = line.simulation.games;
  settings.seats = line.simulation.seats;
  settings.maxTurns = line.simulation.maxTurns;
  settings.options = line.simulation.options;
  settings.checkInvariants = line.simulation.checkInvariants;
  settings.fullScreens = line.simulation.fullScreens;
  settings.seed =
      line.seed
          ? *line.seed
          : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return settings;
}

inline sim::Shard simulationShard(const CommandLine& line) {
  return {line.simulation.shardPart, line.simulation.shardCount};
}

// --simulate, --bench or --merge, carried out: the exit status. On one thread (where the edition
// has no others) every game runs on the caller's, whatever --jobs says: the games are the same
// for any number of workers. A signal that stopped a simulation is left in `signal`.
inline int runSimulatorAction(const CommandLine& line, bool oneThread, int& signal) {
  const int jobs = oneThread                  ? 1
                   : line.simulation.jobs > 0 ? line.simulation.jobs
                                              : sim::defaultJobs();
  switch (line.action) {
    case CommandLine::Action::Bench:
      return sim::runBench(oneThread ? 1 : line.simulation.jobs, stdout);
    case CommandLine::Action::Merge:
      return sim::runMerge(line.mergeFiles, simulationOutput(line), stdout, stderr);
    default:
      return sim::runSimulation(simulationSettings(line), simulationShard(line), jobs,
                                simulationOutput(line), stdout, stderr, signal);
  }
}

}  // namespace valdo
