#include "sim/statistics.h"

#include <algorithm>
#include <cmath>

namespace valdo::sim {

Summary::Summary(int seats) : seats_(seats) {}

void Summary::add(const GameResult& game) {
  ++games_;
  if (game.end == GameEnd::turnLimit) {
    ++endedByTurnLimit_;
  } else {
    ++endedByRules_;
  }
  totalTurns_ += game.turns;
  turnCounts_.push_back(game.turns);
  answered_ += game.answered;
  if (game.winner >= 1 && game.winner <= seats_) ++wins_[game.winner];
  winningNetWorthSum_ += game.winningNetWorth;
  for (int sq = 1; sq <= kSquares; ++sq) {
    landings_[sq] += game.landings[sq];
    totalLandings_ += game.landings[sq];
  }
  checksum_ = (checksum_ ^ game.checksum) * 0x100000001B3ULL + 1;
}

double Summary::meanTurns() const {
  return games_ == 0 ? 0.0 : static_cast<double>(totalTurns_) / static_cast<double>(games_);
}

double Summary::medianTurns() const {
  if (turnCounts_.empty()) return 0;
  std::vector<long> sorted = turnCounts_;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  if (n % 2 == 1) return static_cast<double>(sorted[n / 2]);
  return (static_cast<double>(sorted[n / 2 - 1]) + static_cast<double>(sorted[n / 2])) / 2;
}

long Summary::p90Turns() const {
  if (turnCounts_.empty()) return 0;
  std::vector<long> sorted = turnCounts_;
  std::sort(sorted.begin(), sorted.end());
  // The nearest rank: ceil(0.9 n), counted from 1.
  const std::size_t rank = (9 * sorted.size() + 9) / 10;
  return sorted[rank - 1];
}

double Summary::winShare(int seat) const {
  return games_ == 0 ? 0.0 : static_cast<double>(wins_[seat]) / static_cast<double>(games_);
}

Interval Summary::winInterval(int seat) const {
  if (games_ == 0) return {0, 1};
  constexpr double z = 1.959963984540054;
  const double n = static_cast<double>(games_);
  const double p = winShare(seat);
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double Summary::meanWinningNetWorth() const {
  return games_ == 0 ? 0.0 : winningNetWorthSum_ / static_cast<double>(games_);
}

double Summary::landingShare(int sq) const {
  if (totalLandings_ == 0) return 0;
  return static_cast<double>(landings_[sq]) / static_cast<double>(totalLandings_);
}

}  // namespace valdo::sim
