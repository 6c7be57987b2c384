#include "core/groups.h"

#include <utility>

#include "core/game.h"

namespace valdo {

void analyzeGroups(Game& game) {
  GameState& s = game.state;
  const int p = s.currentPlayer;
  // With no seat current (0 until play starts), code 0 (for sale) would read as "owned by p"
  // and every unowned group would be marked.
  if (p < 1 || p > kSeats) return;
  Player& pl = s.players[p];

  // Exchange neighbours until a pass makes no exchange.
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (int i = 1; i < pl.propertyCount; ++i) {
      if (pl.holdings[i] > pl.holdings[i + 1]) {
        std::swap(pl.holdings[i], pl.holdings[i + 1]);
        exchanged = true;
      }
    }
  }

  for (int sq = 1; sq <= kSquares; ++sq) {
    // The sweep rises from 50 to 1000 Hz and falls back: the audible sign of the re-working.
    if (s.soundOn == 1) game.screen.tone(sq <= 20 ? 50.0 * sq : 50.0 * (41 - sq), 1);
    const int code = s.deeds[sq].ownerCode;
    if (code != p && code != p + 10 && code != p + 20) continue;
    if (game.square(sq).groupNext == 0) continue;
    bool someMortgaged = false;
    bool someNotOwned = false;
    int member = sq;
    do {
      const int c = s.deeds[member].ownerCode;
      if (c == p + 20) {
        someMortgaged = true;
      } else if (c != p && c != p + 10) {
        someNotOwned = true;
      }
      member = game.square(member).groupNext;
    } while (member != sq && member != 0);
    if (code == p + 20) continue;
    s.deeds[sq].ownerCode = (someNotOwned || someMortgaged) ? p : p + 10;
  }
}

}  // namespace valdo
