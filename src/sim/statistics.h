#pragma once
// What a run of simulated games adds up to. Everything in it is a count or a sum of whole
// numbers, added in any order to the same result: the games of one run can be played by many
// workers, or on many machines, and their summaries merged into the one the whole run gives.
#include <array>
#include <cstdint>
#include <map>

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
  // Adds the games of another summary of the same kind of run (its seats must be the same).
  // Throws std::overflow_error, changing nothing, when a total would not fit.
  void merge(const Summary& other);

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
  // How many games took each number of turns: as many entries as there are different counts,
  // which the turn limit bounds, however many games are played.
  const std::map<long, long>& turnCounts() const { return turnCounts_; }

  // Wins of each seat as first seated, [1..seats].
  long wins(int seat) const { return wins_[seat]; }
  double winShare(int seat) const;
  // The 95 % Wilson score interval of the seat's share of wins.
  Interval winInterval(int seat) const;
  double meanWinningNetWorth() const;
  long long winningNetWorthSum() const { return winningNetWorthSum_; }

  // Landings on square sq (1..40) as a share of all landings; the shares add up to 1.
  double landingShare(int sq) const;
  long landings(int sq) const { return landings_[sq]; }

  // The checksums of the games, each mixed with the game's number and added up: the same
  // games give the same value in whatever order they were played.
  std::uint64_t checksum() const { return checksum_; }

  // The raw figures, as a JSON summary keeps them, for reading one back. Every count must be
  // zero or more; `histogram` holds the turns of exactly `games` games. Throws
  // std::overflow_error when the turns or landings add up beyond what a summary holds.
  struct Figures {
    long games = 0;
    long endedByRules = 0;
    long endedByTurnLimit = 0;
    long answered = 0;
    long long winningNetWorthSum = 0;
    std::map<long, long> turnCounts;
    std::array<long, kMaxSeats + 1> wins{};
    std::array<long, kSquares + 1> landings{};
    std::uint64_t checksum = 0;
  };
  static Summary fromFigures(int seats, const Figures& figures);

 private:
  int seats_;
  long games_ = 0;
  long endedByRules_ = 0;
  long endedByTurnLimit_ = 0;
  long totalTurns_ = 0;
  long answered_ = 0;
  long long winningNetWorthSum_ = 0;
  std::map<long, long> turnCounts_;
  std::array<long, kMaxSeats + 1> wins_{};
  std::array<long, kSquares + 1> landings_{};
  long totalLandings_ = 0;
  std::uint64_t checksum_ = 0;
};

// What one game adds to a run's checksum.
std::uint64_t checksumTerm(long index, std::uint64_t gameChecksum);

}  // namespace valdo::sim
