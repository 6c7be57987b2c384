/*
 * Keeps running totals over finished games and derives means, ranks, shares and a confidence
 * interval from them only when asked. Totals grow one game at a time, by folding in another
 * summary, or by being rebuilt from stored figures; the last two refuse an overflow by throwing.
 * The histogram of turn counts stands in for a sorted list of games, so its counts must add up to
 * the number of games for the median and the 90 % rank to hold.
 */
#include "sim/statistics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace valdo::sim {
namespace {

// Summaries read back from files can carry any counts: their totals are added with a check,
// and a total beyond what the summary can hold is refused rather than wrapped.
template <typename T>
void addChecked(T& total, T amount) {
  // The builtin stores the wrapped sum in `total` even when it reports overflow, so after a throw
  // the total is spoilt and its holder must be discarded.
  if (__builtin_add_overflow(total, amount, &total)) {
    throw std::overflow_error("has totals too large to add up");
  }
}
template <typename T>
T timesChecked(T a, T b) {
  T product{};
  if (__builtin_mul_overflow(a, b, &product)) {
    throw std::overflow_error("has totals too large to add up");
  }
  return product;
}

std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

}  // namespace

// The index is mixed before it meets the game's checksum, so two games that swap results change
// the sum, though the order of adding does not.
std::uint64_t checksumTerm(long index, std::uint64_t gameChecksum) {
  return mix(gameChecksum ^ mix(static_cast<std::uint64_t>(index)));
}

Summary::Summary(int seats) : seats_(seats) {}

void Summary::add(const GameResult& game) {
  ++games_;
  if (game.end == GameEnd::turnLimit) {
    ++endedByTurnLimit_;
  } else {
    // Every end but the turn limit lands here, stuck, broken and stopped included; a caller that
    // wants those left out must not add them.
    ++endedByRules_;
  }
  totalTurns_ += game.turns;
  ++turnCounts_[game.turns];
  answered_ += game.answered;
  // A winner of 0, from a name that gives no seat, still counts as a game, so the win shares then
  // add up to less than 1.
  if (game.winner >= 1 && game.winner <= seats_) ++wins_[game.winner];
  winningNetWorthSum_ += game.winningNetWorth;
  for (int sq = 1; sq <= kSquares; ++sq) {
    landings_[sq] += game.landings[sq];
    totalLandings_ += game.landings[sq];
  }
  checksum_ += checksumTerm(game.index, game.checksum);
}

void Summary::merge(const Summary& other) {
  // Checked into a copy first: a merge that fails leaves this summary as it was.
  Summary sum = *this;
  addChecked(sum.games_, other.games_);
  addChecked(sum.endedByRules_, other.endedByRules_);
  addChecked(sum.endedByTurnLimit_, other.endedByTurnLimit_);
  addChecked(sum.totalTurns_, other.totalTurns_);
  addChecked(sum.answered_, other.answered_);
  addChecked(sum.winningNetWorthSum_, other.winningNetWorthSum_);
  // A turn count new to this summary starts at 0 through operator[].
  for (const auto& [turns, count] : other.turnCounts_) addChecked(sum.turnCounts_[turns], count);
  for (int p = 1; p <= kMaxSeats; ++p) addChecked(sum.wins_[p], other.wins_[p]);
  for (int sq = 1; sq <= kSquares; ++sq) addChecked(sum.landings_[sq], other.landings_[sq]);
  addChecked(sum.totalLandings_, other.totalLandings_);
  sum.checksum_ += other.checksum_;  // a sum modulo 2^64 by design
  *this = std::move(sum);
}

Summary Summary::fromFigures(int seats, const Figures& f) {
  Summary s(seats);
  s.games_ = f.games;
  s.endedByRules_ = f.endedByRules;
  s.endedByTurnLimit_ = f.endedByTurnLimit;
  s.answered_ = f.answered;
  s.winningNetWorthSum_ = f.winningNetWorthSum;
  s.turnCounts_ = f.turnCounts;
  // Total turns are not among the figures but follow from the histogram: {10: 2, 25: 1} gives 2 *
  // 10 + 25 = 45.
  for (const auto& [turns, count] : f.turnCounts)
    addChecked(s.totalTurns_, timesChecked(turns, count));
  s.wins_ = f.wins;
  s.landings_ = f.landings;
  for (int sq = 1; sq <= kSquares; ++sq) addChecked(s.totalLandings_, f.landings[sq]);
  s.checksum_ = f.checksum;
  return s;
}

double Summary::meanTurns() const {
  return games_ == 0 ? 0.0 : static_cast<double>(totalTurns_) / static_cast<double>(games_);
}

namespace {

// The turn count of the game at `rank` (counted from 1) in the sorted order.
long turnsAtRank(const std::map<long, long>& counts, long rank) {
  long seen = 0;
  for (const auto& [turns, count] : counts) {
    seen += count;
    if (seen >= rank) return turns;
  }
  return counts.empty() ? 0 : counts.rbegin()->first;
}

}  // namespace

double Summary::medianTurns() const {
  if (games_ == 0) return 0;
  const long n = games_;
  if (n % 2 == 1) return static_cast<double>(turnsAtRank(turnCounts_, n / 2 + 1));
  // With those four games, ranks 2 and 3 give 10 and 25, so the median is 17.5.
  return (static_cast<double>(turnsAtRank(turnCounts_, n / 2)) +
          static_cast<double>(turnsAtRank(turnCounts_, n / 2 + 1))) /
         2;
}

long Summary::p90Turns() const {
  if (games_ == 0) return 0;
  // The nearest rank: ceil(0.9 n) = n - floor(n / 10), counted from 1, which cannot overflow.
  return turnsAtRank(turnCounts_, games_ - games_ / 10);
}

double Summary::winShare(int seat) const {
  return games_ == 0 ? 0.0 : static_cast<double>(wins_[seat]) / static_cast<double>(games_);
}

Interval Summary::winInterval(int seat) const {
  // With no games nothing is known of the share, so the interval is the whole range; this also
  // avoids dividing by zero.
  if (games_ == 0) return {0, 1};
  constexpr double z = 1.959963984540054;
  const double n = static_cast<double>(games_);
  const double p = winShare(seat);
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  // Rounding can push a bound just past 0 or 1, hence the clamping. No wins in 10 games gives
  // about 0 to 0.278, not an interval of zero width.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double Summary::meanWinningNetWorth() const {
  return games_ == 0 ? 0.0 : static_cast<double>(winningNetWorthSum_) / static_cast<double>(games_);
}

double Summary::landingShare(int sq) const {
  if (totalLandings_ == 0) return 0;
  return static_cast<double>(landings_[sq]) / static_cast<double>(totalLandings_);
}

}  // namespace valdo::sim
