// Fuzz target: the reader of the saved game. Any bytes at all must be read or refused without
// a crash, a hang or a read outside the game's tables; a file it accepts must describe a game
// the writer can write again and the reader accept again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/tables.h"
#include "files/saved_game_format.h"

namespace {

using namespace valdo;

GameState newGame(const Tables& tables) {
  GameState s;
  s.options = tables.optionDefaults;
  initNewGame(s, tables);
  return s;
}

// Reads `bytes` into a new game; aborts when a file the game wrote itself is refused.
GameState mustRead(std::string_view bytes, const Tables& tables) {
  GameState s = newGame(tables);
  if (readSavedGame(bytes, tables, s)) __builtin_trap();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Tables tables = loadTables();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  GameState game = newGame(tables);
  if (readSavedGame(bytes, tables, game)) return 0;
  if (findUnwritableText(game)) __builtin_trap();
  // Blanks before a text are lost in the file, so a quoted text settles after one more trip;
  // from then on writing and reading change nothing.
  const std::string once = writeSavedGame(mustRead(writeSavedGame(game), tables));
  const std::string twice = writeSavedGame(mustRead(once, tables));
  if (once != twice) __builtin_trap();
  return 0;
}
