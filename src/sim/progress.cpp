/*
 * Rewrites one terminal line in place while games are played, with a guess at the time left;
 * update() drops calls that come too early or too often, and finish() wipes the line.
 */
#include "sim/progress.h"

#include <unistd.h>

#include <string>

namespace valdo::sim {
namespace {
constexpr auto kQuiet = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr int kWidth = 40;
}  // namespace

ProgressBar::ProgressBar(long total, std::FILE* out)
    : total_(total), out_(out), enabled_(isatty(fileno(out)) == 1), start_(Clock::now()) {}

void ProgressBar::update(long done) {
  if (!enabled_ || total_ <= 0) return;
  const auto now = Clock::now();
  if (now - start_ < kQuiet || (shown_ && now - lastDrawn_ < kRedraw)) return;
  lastDrawn_ = now;
  shown_ = true;
  const int filled =
      static_cast<int>(static_cast<double>(done) / static_cast<double>(total_) * kWidth);
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // Assumes the average pace so far holds: 25 of 100 games in 10 s leave 10 * 75 / 25 = 30 s.
  const double left =
      done > 0 ? seconds * static_cast<double>(total_ - done) / static_cast<double>(done) : 0;
  std::string line = "\r[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "] ";
  std::fprintf(out_, "%s%ld/%ld games, %.0f s left ", line.c_str(), done, total_, left);
  std::fflush(out_);
}

void ProgressBar::finish() {
  if (!shown_) return;
  std::fprintf(out_, "\r%*s\r", kWidth + 40, "");
  std::fflush(out_);
  // Lets the destructor call finish() again without effect.
  shown_ = false;
}

}  // namespace valdo::sim
