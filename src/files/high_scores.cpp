/*
 * Turns the high-score file into a table and back, and enters or takes out single results. Places
 * and columns count from 1, with the winner in column 1 and the opponents after it. Names read or
 * entered pass through holderText, so removePlace can find an earlier result by comparing whole
 * entries, even after it has moved to another place.
 */
#include "files/high_scores.h"

#include <algorithm>

#include "files/game_file_items.h"
#include "files/saved_game_format.h"

namespace valdo {

namespace {
constexpr std::size_t kHolderWidth = 6;
}  // namespace

void clearHighScores(Game& game) {
  clearHighScores(game.highScores);
}

void clearHighScores(HighScoreTable& table) {
  for (auto& place : table) place.fill(HighScoreEntry{});
}

std::string holderText(std::string_view name) {
  std::string holder(name.substr(0, kHolderWidth));
  holder.resize(kHolderWidth, ' ');
  return holder;
}

bool readHighScores(std::string_view bytes, HighScoreTable& table) {
  ItemReader reader(bytes);
  for (int i = 1; i <= kPlaces; ++i) {
    for (int j = 1; j <= kColumns; ++j) {
      // Bytes may end between two entries; the entries they don't reach keep what the table
      // already held.
      if (reader.atEnd()) return true;
      const std::string holder = holderText(reader.readText());
      if (reader.atEnd() || !textItemFits(holder)) return false;
      const auto score = wholeNumberItem(reader.readNumber());
      if (!score || *score < -kLargestAmount || *score > kLargestAmount) return false;
      table[i][j] = HighScoreEntry{holder, static_cast<int>(*score)};
    }
  }
  return true;
}

std::string writeHighScores(const HighScoreTable& table) {
  std::string out;
  for (int i = 1; i <= kPlaces; ++i) {
    if (table[i][1].score == 0) continue;
    for (int j = 1; j <= kColumns; ++j) {
      out += table[i][j].holder;
      out += kLineEnd;
      out += numberItem(table[i][j].score);
      out += kLineEnd;
    }
  }
  return out;
}

int enterWinner(HighScoreTable& table, const GameState& state,
                const std::array<int, kSeats + 1>& worth, int winner) {
  int r = 0;
  // Going upward leaves r at the highest place the winner beats. Equal scores stay above: against
  // 500, 300, 0, a worth of 300 takes place 3.
  for (int i = kPlaces; i >= 1; --i) {
    if (table[i][1].score < worth[winner]) r = i;
  }
  if (r == 0) return 0;
  // From the bottom up, so that each place is copied before it is overwritten; the last one drops
  // out.
  for (int i = kPlaces; i >= r + 1; --i) table[i] = table[i - 1];
  table[r][1] = HighScoreEntry{holderText(state.players[winner].name), worth[winner]};
  // The opponents are the other seats, whatever their names: a seat named as the winner is
  // still an opponent.
  int c = 2;
  for (int p = 1; p <= state.seatCount; ++p) {
    if (p == winner || c > kColumns) continue;
    table[r][c] = HighScoreEntry{holderText(state.players[p].name), worth[p]};
    ++c;
  }
  for (; c <= kColumns; ++c) table[r][c] = HighScoreEntry{};
  return r;
}

bool removePlace(HighScoreTable& table, const HighScorePlace& place) {
  for (int i = 1; i <= kPlaces; ++i) {
    if (!std::equal(place.begin() + 1, place.end(), table[i].begin() + 1)) continue;
    for (int k = i; k < kPlaces; ++k) table[k] = table[k + 1];
    table[kPlaces].fill(HighScoreEntry{});
    return true;
  }
  return false;
}

}  // namespace valdo
