#pragma once
// valdo --bench --against OTHER: this program's bench and another build's, run in turn as
// whole processes, and the speed-up of this one over the other as one number per workload.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace valdo {

// What a --bench run prints that the comparison needs. Any build's --bench prints these lines.
struct BenchFigures {
  long turns = 0;
  double fullSeconds = 0;      // CPU seconds of the full-screens games
  double headlessSeconds = 0;  // CPU seconds of the headless games
  double floorRate = 0;        // turns per second of the floor
  std::string pages;           // the checksum of the pages
  std::string states;          // the checksum of the final states, headless
};

// The figures out of a --bench run's output, or nothing when a line is missing or unreadable.
std::optional<BenchFigures> readBenchFigures(std::string_view output);

// Runs this program's --bench and `other --bench` `runs` times each, in turn (this one first),
// and prints the CPU time per turn of each workload and the median of the pairs' ratios to
// `out`. Returns 0, or 1 with one line on `err` when a run could not be made or read.
int benchAgainst(const std::string& other, int runs, std::FILE* out, std::FILE* err);

}  // namespace valdo
