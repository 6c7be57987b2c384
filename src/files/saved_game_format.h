#pragma once
// "VALDO.DAT", the saved game: 320 lines of names, numbers and option texts in a fixed order.
// Written from the persistent part of the game state, and read back into it only when the
// whole file has been read and every item checked.
#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/tables.h"

namespace valdo {

inline constexpr std::string_view kSavedGameFile = "VALDO.DAT";
// Far more than any saved game takes (under 20 kilobytes even with long option texts).
inline constexpr std::size_t kSavedGameLimit = 1 << 20;

// The file's bytes for the persistent fields of `state`.
std::string writeSavedGame(const GameState& state);

// A text the file cannot carry: the name of a seat or an option (the other one is 0).
struct UnwritableText {
  int seat = 0;
  int option = 0;
};
std::optional<UnwritableText> findUnwritableText(const GameState& state);

struct SavedGameFault {
  enum class Kind { kShort, kBroken };
  Kind kind = Kind::kBroken;
  int line = 0;  // where the file ends, or the line of the item that failed its check
};

// Reads a saved game into the persistent fields of `into` (nothing else is changed). A file
// that is short or fails any check changes nothing and gives the fault.
std::optional<SavedGameFault> readSavedGame(std::string_view bytes, const Tables& tables,
                                            GameState& into);

}  // namespace valdo
