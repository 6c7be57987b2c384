#pragma once
// Numbers as the game reads and rounds them.
#include <cmath>
#include <optional>
#include <string_view>

namespace valdo {

// The numeric value of typed text: leading blanks skipped, then the longest prefix that forms
// a number (sign, digits, a point, an exponent); text with no number gives 0.
double textValue(std::string_view text);

// The whole number that `text` stands for when all of it is one number (blanks around it
// allowed, empty text is 0), rounded halves away from zero; nothing when it is not a number.
std::optional<long> wholeNumber(std::string_view text);

// Rounds halves away from zero, limited to the range of an int.
int roundHalfAway(double x);

}  // namespace valdo
