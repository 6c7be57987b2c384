#include "debt/computer_raise_cash.h"

#include <string>

#include "console/basic_number.h"
#include "core/game.h"
#include "core/holdings.h"
#include "debt/sell_mortgage.h"
#include "seats/players.h"
#include "views/deed_card.h"

namespace valdo {
namespace {

bool hasBuildings(const GameState& s, const Player& pl) {
  for (int i = 1; i <= pl.propertyCount; ++i) {
    if (s.deeds[pl.holdings[i]].buildings != 0) return true;
  }
  return false;
}

// Each step is told as the human's dialogue tells it: the deed's card, what happens to it and
// for how much, held long enough to read, below the computer's first line.
void announce(Game& game, int sq, const char* what, int amount) {
  Screen& scr = game.screen;
  game.state.currentSquare = sq;
  showDeedCard(game);
  for (int row = kMessageTop + 2; row <= kMessageTop + 4; ++row) {
    scr.printMessage(row, std::string(kMessageWidth, ' '));
  }
  scr.printMessage(kMessageTop + 2, what);
  scr.printMessage(kMessageTop + 3, game.square(sq).name);
  scr.locate(kMessageTop + 4, 1);
  scr.printUsing("FOR $$###", amount);
  scr.pause(1000);
}

void mortgage(Game& game, int sq) {
  mortgageProperty(game, sq);
  announce(game, sq, "I'LL MORTGAGE...", game.square(sq).mortgageValue);
}

// One step of a building sale: a hotel goes back whole, otherwise one house.
void sellOneStep(Game& game, Player& pl, int sq) {
  GameState& s = game.state;
  Deed& deed = s.deeds[sq];
  const int houseCost = game.square(sq).houseCost;
  const int before = pl.cash;
  const bool hotel = deed.buildings == 5;
  if (hotel) {
    removeBuildings(s, sq, 5);
    pl.cash = limitedAmount(roundHalfAway(pl.cash + 1.25 * houseCost));
  } else {
    removeBuildings(s, sq, 1);
    pl.cash = limitedAmount(roundHalfAway(pl.cash + 0.5 * houseCost));
  }
  announce(game, sq, hotel ? "I'LL SELL A HOTEL ON..." : "I'LL SELL A HOUSE ON...",
           pl.cash - before);
}

void raise(Game& game, int seat) {
  GameState& s = game.state;
  Player& pl = s.players[seat];

  // Deeds outside complete groups earn nothing extra, so they go first. Even with cash in
  // hand (the voluntary command) the first of them is mortgaged. A street can be outside its
  // group and still carry houses (the group's other street was traded away): a mortgage never
  // goes on buildings, so it waits until they are sold.
  for (int i = 1; i <= pl.propertyCount; ++i) {
    const int sq = pl.holdings[i];
    if (s.hasGroupMark(sq) || s.isMortgaged(sq) || s.deeds[sq].buildings != 0) continue;
    mortgage(game, sq);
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
    mortgage(game, sq);
    if (pl.cash > 0) break;
  }
}

}  // namespace

void computerRaiseCash(Game& game, int seat) {
  GameState& s = game.state;
  game.screen.printMessage(kMessageTop, "OK... I GUESS I'LL HAVE TO SELL..");
  game.screen.pause(1000);
  // The cards of the deeds sold are shown on the way; the seat still stands where it stood,
  // and a bankruptcy that follows pays the owner of that square.
  const int standing = s.currentSquare;
  raise(game, seat);
  s.currentSquare = standing;
}

}  // namespace valdo
