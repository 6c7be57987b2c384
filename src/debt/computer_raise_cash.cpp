#include "debt/computer_raise_cash.h"

#include "console/basic_number.h"
#include "core/game.h"
#include "core/holdings.h"
#include "debt/sell_mortgage.h"
#include "seats/players.h"

namespace valdo {
namespace {

bool hasBuildings(const GameState& s, const Player& pl) {
  for (int i = 1; i <= pl.propertyCount; ++i) {
    if (s.deeds[pl.holdings[i]].buildings != 0) return true;
  }
  return false;
}

// One step of a building sale: a hotel goes back whole, otherwise one house.
void sellOneStep(Game& game, Player& pl, int sq) {
  GameState& s = game.state;
  Deed& deed = s.deeds[sq];
  const int houseCost = game.square(sq).houseCost;
  if (deed.buildings == 5) {
    removeBuildings(s, sq, 5);
    pl.cash = limitedAmount(roundHalfAway(pl.cash + 1.25 * houseCost));
  } else {
    removeBuildings(s, sq, 1);
    pl.cash = limitedAmount(roundHalfAway(pl.cash + 0.5 * houseCost));
  }
}

}  // namespace

void computerRaiseCash(Game& game, int seat) {
  GameState& s = game.state;
  Player& pl = s.players[seat];
  game.screen.printMessage(kMessageTop, "OK... I GUESS I'LL HAVE TO SELL..");

  // Deeds outside complete groups earn nothing extra, so they go first. Even with cash in
  // hand (the voluntary command) the first of them is mortgaged. A street can be outside its
  // group and still carry houses (the group's other street was traded away): a mortgage never
  // goes on buildings, so it waits until they are sold.
  for (int i = 1; i <= pl.propertyCount; ++i) {
    const int sq = pl.holdings[i];
    if (s.hasGroupMark(sq) || s.isMortgaged(sq) || s.deeds[sq].buildings != 0) continue;
    mortgageProperty(game, sq);
    if (pl.cash > 0) break;
  }
  if (pl.cash >= 0) return;

  // Buildings next, evenly: one step from every deed in a pass, so the groups stay built as
  // long as possible.
  bool soldAny = false;
  while (hasBuildings(s, pl)) {
    for (int i = 1; i <= pl.propertyCount; ++i) {
      const int sq = pl.holdings[i];
      if (s.deeds[sq].buildings == 0) continue;
      sellOneStep(game, pl, sq);
      soldAny = true;
      if (pl.cash > 0) break;
    }
    if (pl.cash > 0) return;
  }
  if (soldAny) selectPlayer(game, seat);

  // Last, the deeds of complete groups.
  for (int i = 1; i <= pl.propertyCount; ++i) {
    const int sq = pl.holdings[i];
    if (s.isMortgaged(sq)) continue;
    mortgageProperty(game, sq);
    if (pl.cash > 0) break;
  }
}

}  // namespace valdo
