#pragma once
// A progress bar on standard error for a run that takes more than a second, and only when
// standard error is a terminal: a pipe or a file gets nothing.
#include <chrono>
#include <cstdio>

namespace valdo::sim {

class ProgressBar {
 public:
  ProgressBar(long total, std::FILE* out);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  ~ProgressBar() { finish(); }

  void update(long done);
  // Wipes the bar, leaving the line as it was.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;
  long total_;
  std::FILE* out_;
  bool enabled_;
  bool shown_ = false;
  Clock::time_point start_;
  Clock::time_point lastDrawn_;
};

}  // namespace valdo::sim
