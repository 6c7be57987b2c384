/*
 * Adds up a seat's cash, which may be negative, its buildings and its unmortgaged deeds, changing
 * nothing.
 */
#include "endgame/net_worth.h"

#include "core/game.h"

namespace valdo {

int netWorth(const Game& game, int seat) {
  const GameState& s = game.state;
  const Player& pl = s.players[seat];
  int worth = pl.cash;
  for (int i = 1; i <= pl.propertyCount; ++i) {
    const int sq = pl.holdings[i];
    // A hotel is stored as 5 buildings, so at a houseCost of 100 it adds 500.
    worth += s.deeds[sq].buildings * game.square(sq).houseCost;
    if (!s.isMortgaged(sq)) worth += game.square(sq).mortgageValue;
  }
  return worth;
}

}  // namespace valdo
