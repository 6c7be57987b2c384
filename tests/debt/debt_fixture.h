#pragma once
// Small helpers for building debt scenarios on top of the harness.
#include <initializer_list>

#include "core/game.h"
#include "core/groups.h"
#include "support/harness.h"

namespace valdo::test {

// The group analysis for every seat in play, as the game runs it after a deal.
inline void analyzeEverySeat(Game& game) {
  GameState& s = game.state;
  const int current = s.currentPlayer;
  for (int p = 1; p <= s.seatCount; ++p) {
    s.currentPlayer = p;
    analyzeGroups(game);
  }
  s.currentPlayer = current;
}

inline void setBuildings(TestGame& t, int square, int count) {
  t.state().deeds[square].buildings = count;
}

// Marks the squares as mortgaged by their owners.
inline void setMortgaged(TestGame& t, std::initializer_list<int> squares) {
  for (int sq : squares) t.state().deeds[sq].ownerCode = t.state().ownerOf(sq) + 20;
}

// Seat `seat` is current and stands on `square`, as during its landing.
inline void landedOn(TestGame& t, int seat, int square) {
  t.at(seat, square);
  t.state().currentPlayer = seat;
  t.state().currentSquare = square;
}

}  // namespace valdo::test
