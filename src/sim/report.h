#pragma once
// The summary of a run: for people, with a bar chart of the landings; and as one JSON document.
#include <array>
#include <string>

#include "core/tables.h"
#include "sim/simulation.h"
#include "sim/statistics.h"

namespace valdo::sim {

// What the run was: its settings and the options as the options screen left them.
struct RunDescription {
  SimulationSettings settings;
  std::array<std::string, kOptions + 1> options;
  std::array<std::string, kOptions + 1> defaults;
};

std::string textSummary(const Summary& summary, const RunDescription& run, const Tables& tables);
std::string jsonSummary(const Summary& summary, const RunDescription& run);

// One bar of `width` eighths of a character cell, in block characters (UTF-8).
std::string bar(int eighths);

}  // namespace valdo::sim
