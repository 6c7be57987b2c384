#pragma once
// The summary of a run: for people, with a bar chart of the landings; and as one JSON document.
#include <array>
#include <string>
#include <vector>

#include "core/tables.h"
#include "sim/run.h"
#include "sim/simulation.h"
#include "sim/statistics.h"

namespace valdo::sim {

// What the run was: its settings and the options as the options screen left them.
struct RunDescription {
  SimulationSettings settings;
  std::array<std::string, kOptions + 1> options;
  std::array<std::string, kOptions + 1> defaults;
  // The part of the run played, when it was split (count 1: the whole run).
  Shard shard;
};

std::string textSummary(const Summary& summary, const RunDescription& run, const Tables& tables);
// Everything the text shows, and what merging summaries needs besides: the landing counts, the
// sum of the winning net worths and how many games took each number of turns (which gives the
// median and the percentile of merged summaries exactly).
std::string jsonSummary(const Summary& summary, const RunDescription& run);

// A JSON summary read back: the run it describes (settings.games, shard) and its figures.
struct ReadSummary {
  RunDescription run;
  Summary summary{2};
};
// Throws std::runtime_error with one line saying what is wrong with the text.
ReadSummary readJsonSummary(const std::string& text, const Tables& tables);

// The summaries of every shard of one run, merged into the summary of the whole run. Throws
// std::runtime_error when they are not all the shards of one run, each once and complete.
ReadSummary mergeSummaries(const std::vector<ReadSummary>& parts);

// One line per game for other tools: the heading, then a line for each game.
std::string csvHeading(int seats);
std::string csvLine(const GameResult& game, int seats);

// The landing shares of the 40 squares and the wins of each seat with their 95 % intervals,
// as one SVG picture.
std::string svgPlot(const Summary& summary, const RunDescription& run, const Tables& tables);

// One bar of `width` eighths of a character cell, in block characters (UTF-8).
std::string bar(int eighths);

}  // namespace valdo::sim
