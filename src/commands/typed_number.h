#pragma once
// A number typed as a line behind a question.
#include <string_view>

namespace valdo {
class Game;
// Prints `prompt`, reads a line and gives its value rounded halves away from zero; an empty
// or non-numeric answer is 0.
int readTypedNumber(Game& game, std::string_view prompt);
}  // namespace valdo
