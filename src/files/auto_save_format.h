#pragma once
// "VALDO.AUT", the automatic save written at the end of every turn. It is this edition's own
// file, so it carries what the saved game leaves out for the game to go on exactly where it
// stood: the saved game's 320 lines as they are (a copy renamed VALDO.DAT resumes as a saved
// game), then one line with the seat to move and the run of doubles, and a last line with a
// check over everything before it, so that a damaged file is refused rather than resumed wrong.
#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/tables.h"
#include "files/saved_game_format.h"

namespace valdo {

inline constexpr std::string_view kAutoSaveFile = "VALDO.AUT";

// The file's bytes for `state` as it stands between two turns.
std::string writeAutoSave(const GameState& state);

struct AutoSaveFault {
  enum class Kind {
    kDamaged,  // the check does not match: changed, cut short or not written by the game
    kBroken,   // the check matches but an item is out of range (a file of another version)
  };
  Kind kind = Kind::kDamaged;
};

// Reads an automatic save into `into`: the saved game's fields, and the seat to move, the
// thrower of the last doubles and their count, and whether the game was saved in its run.
// A file that fails the check or any item changes nothing and gives the fault.
std::optional<AutoSaveFault> readAutoSave(std::string_view bytes, const Tables& tables,
                                          GameState& into);

}  // namespace valdo
