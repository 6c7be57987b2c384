#include "core/groups.h"

#include "core/game.h"
#include "core/holdings.h"

namespace valdo {

void analyzeGroups(Game& game, int seat) {
  GameState& s = game.state;
  // With no seat current (0 until play starts) there is nothing to analyse, and no sweep.
  if (seat < 1 || seat > kSeats) return;
  sortHoldings(s.players[seat]);
  // The sweep rises from 50 to 1000 Hz and falls back, one tone per square, before the marks
  // change: what is drawn at its waits never depends on the marks, so the analysis takes the
  // time and shows what it always did.
  if (s.soundOn == 1) {
    for (int sq = 1; sq <= kSquares; ++sq)
      game.screen.tone(sq <= 20 ? 50.0 * sq : 50.0 * (41 - sq), 1);
  }
  markGroups(s, game.tables, seat);
}

void analyzeGroups(Game& game) {
  analyzeGroups(game, game.state.currentPlayer);
}

}  // namespace valdo
