// Fuzz target: the reader of the high-score file. Any bytes must be read, whole or up to a
// broken entry, without a crash or a hang; the table that results, with a winner entered as
// at the end of a game, must be written as a file that reads back whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "files/high_scores.h"

namespace {

using namespace valdo;

HighScoreTable mustRead(std::string_view bytes) {
  HighScoreTable table;
  clearHighScores(table);
  if (!readHighScores(bytes, table)) __builtin_trap();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HighScoreTable table;
  clearHighScores(table);
  readHighScores(bytes, table);

  // A game of one to five seats whose net worths come from the input too.
  GameState game;
  game.seatCount = static_cast<int>(size % kSeats) + 1;
  std::array<int, kSeats + 1> worth{};
  for (int p = 1; p <= game.seatCount; ++p) {
    game.players[p].name = p == game.seatCount ? "PC" : "SEAT" + std::to_string(p);
    const std::uint8_t b = size >= static_cast<std::size_t>(p) ? data[size - p] : 0;
    worth[p] = (static_cast<int>(b) - 64) * 997;
  }
  enterWinner(table, game, worth, static_cast<int>(size % game.seatCount) + 1);

  const std::string once = writeHighScores(mustRead(writeHighScores(table)));
  if (once != writeHighScores(mustRead(once))) __builtin_trap();
  return 0;
}
