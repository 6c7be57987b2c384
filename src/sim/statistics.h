#pragma once
// What a run of simulated games adds up to.
#include <array>
#include <cstdint>
#include <vector>

#include "sim/simulation.h"

namespace valdo::sim {

struct Interval {
  double low = 0;
  double high = 0;
};

class Summary {
 public:
  explicit Summary(int seats);

  void add(const GameResult& game);

  int seats() const { return seats_; }
  long games() const { return games_; }
  long endedByRules() const { return endedByRules_; }
  long endedByTurnLimit() const { return endedByTurnLimit_; }
  long turns() const { return totalTurns_; }
  long answered() const { return answered_; }

  double meanTurns() const;
  // The middle of the sorted turn counts (the mean of the two middle ones for an even count).
  double medianTurns() const;
  // The smallest turn count that at least 90 % of the games did not exceed.
  long p90Turns() const;

  // Wins of each seat as first seated, [1..seats].
  long wins(int seat) const { return wins_[seat]; }
  double winShare(int seat) const;
  // The 95 % Wilson score interval of the seat's share of wins.
  Interval winInterval(int seat) const;
  double meanWinningNetWorth() const;

  // Landings on square sq (1..40) as a share of all landings; the shares add up to 1.
  double landingShare(int sq) const;
  long landings(int sq) const { return landings_[sq]; }

  // The checksums of the games, combined in the order they were played.
  std::uint64_t checksum() const { return checksum_; }

 private:
  int seats_;
  long games_ = 0;
  long endedByRules_ = 0;
  long endedByTurnLimit_ = 0;
  long totalTurns_ = 0;
  long answered_ = 0;
  double winningNetWorthSum_ = 0;
  std::vector<long> turnCounts_;
  std::array<long, kMaxSeats + 1> wins_{};
  std::array<long, kSquares + 1> landings_{};
  long totalLandings_ = 0;
  std::uint64_t checksum_ = 0;
};

}  // namespace valdo::sim
