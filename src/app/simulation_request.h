// What a command line asks of the simulator: its settings and where its reports go. Shared by
// the terminal's main and the page's, so that both read --simulate the same way.
#pragma once

#include <chrono>
#include <cstdint>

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

}  // namespace valdo
