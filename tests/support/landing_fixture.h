#pragma once
// Small helpers for the landing, jail and card tests.
#include <string>

#include "support/harness.h"

namespace valdo::test {

// Puts `seat`'s token on `square` and makes it the seat whose turn it is, standing there.
inline void standOn(TestGame& t, int seat, int square) {
  t.at(seat, square);
  t.state().currentPlayer = seat;
  t.state().currentSquare = square;
}

// A message-area row (columns 1..39) without its trailing blanks.
inline std::string line(const TestGame& t, int row) {
  std::string text = t.textAt(0, row, 1, 39);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace valdo::test
