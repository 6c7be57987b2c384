#include "debt/bankruptcy.h"

#include "core/game.h"
#include "core/groups.h"
#include "core/holdings.h"
#include "endgame/end_of_game.h"

namespace valdo {
namespace {

// No money is paid for buildings still standing when the deeds pass on (the asset check can
// put a seat out before anything is sold). They go back to the bank's stock, so that a
// creditor never receives a mortgaged deed with buildings on it.
void returnBuildingsToBank(GameState& s, int sq) {
  removeBuildings(s, sq, s.deeds[sq].buildings);
}

// The seat now in the bankrupt's place (seat 1 when the bankrupt sat last) plays next, so the
// renumbering costs nobody a turn. The turn passes from lastMover, moving on unless the dice
// were a double; so that seat becomes the mover and the dice are left as a double.
void handTurnToSuccessor(GameState& s) {
  const int successor = s.currentPlayer <= s.seatCount ? s.currentPlayer : 1;
  s.lastMover = successor;
  s.die1 = s.die2;
  s.leftJailByDoubles = 0;
}

// A run of doubles belongs to the seat that threw it. It ends only when that seat is the one
// put out (its successor starts afresh); a seat put out between two of its throws (F1 and F4
// while the thrower waits) leaves the run as it was, held by the thrower at its new number.
void keepTheRunOfDoubles(GameState& s, int bankrupt) {
  if (s.lastThrower == bankrupt) {
    s.lastThrower = 0;
    s.doublesCount = 0;
  } else if (s.lastThrower > bankrupt) {
    --s.lastThrower;
  }
}

void clearSeat(GameState& s, int seat) {
  Player& pl = s.players[seat];
  for (int sq = 1; sq <= kSquares; ++sq) s.tokenAt[sq][seat] = 0;
  pl.cash = 0;
  pl.position = 0;
  pl.inJail = 0;
  pl.jailThrows = 0;
  pl.jailCards = 0;
  pl.name = " ";
  pl.propertyCount = 0;
  pl.holdings.fill(0);
}

}  // namespace

int creditorOf(const GameState& state, int seat) {
  const int sq = state.currentSquare;
  // A mortgaged square, like every special square, leaves the debt with the bank.
  const int owner = state.isMortgaged(sq) ? 0 : state.ownerOf(sq);
  return owner != seat ? owner : 0;
}

void declareBankrupt(Game& game, int seat) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  Player& pl = s.players[seat];

  const int creditor = creditorOf(s, seat);
  // The deeds leave in the order they are listed; the creditor receives them all mortgaged.
  while (pl.propertyCount > 0) {
    const int sq = pl.holdings[1];
    returnBuildingsToBank(s, sq);
    if (creditor != 0) {
      transferDeed(s, sq, seat, creditor, Mortgage::imposed);
    } else {
      returnDeedToBank(s, sq);
    }
  }
  pl.holdings.fill(0);
  pl.cash = 0;
  if (creditor != 0) analyzeGroups(game, creditor);

  scr.clearMessageArea();
  scr.printMessage(kMessageTop, pl.name + " YOU ARE BROKE!!!!");
  scr.printMessage(kMessageTop + 1, "YOU ARE OUT OF THE GAME... SORRY..");
  // The news is cleared by whatever comes next; it stays long enough to be read.
  scr.pause(2000);

  pl.name = " ";
  for (int sq = 1; sq <= kSquares; ++sq) s.tokenAt[sq][seat] = 0;
  removeSeat(game);
  --s.seatCount;
  keepTheRunOfDoubles(s, seat);
  scr.feed().seatLeft(seat);

  // The seats that moved down came with plain owner codes; their marks come back here. This
  // runs before the end of the game too, so that a game resumed from the end-of-game screens
  // goes on with its marks.
  for (int p = 1; p <= s.seatCount; ++p) analyzeGroups(game, p);

  if (s.seatCount < 2) {
    // Should the players resume after the end-of-game screens, the turn is with a seat in
    // play and the game screen on page 0 is still whole.
    if (s.currentPlayer > s.seatCount) s.currentPlayer = 1;
    handTurnToSuccessor(s);
    gameOver(game);
  }
  handTurnToSuccessor(s);
}

void removeSeat(Game& game) {
  GameState& s = game.state;
  for (int i = 1; i <= s.seatCount - 1; ++i) {
    if (s.players[i].name != " ") continue;
    Player& to = s.players[i];
    const Player& from = s.players[i + 1];
    to.cash = from.cash;
    to.position = from.position;
    to.inJail = from.inJail;
    to.jailThrows = from.jailThrows;
    to.jailCards = from.jailCards;
    to.name = from.name;
    to.propertyCount = from.propertyCount;
    to.holdings = from.holdings;
    // The marks come back with the group analysis that follows.
    for (int k = 1; k <= to.propertyCount; ++k) renumberOwner(s, to.holdings[k], i);
    clearSeat(s, i + 1);
    s.tokenAt[to.position][i] = i;
  }
}

}  // namespace valdo
