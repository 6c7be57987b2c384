// Rent for an owned street, railroad or utility, and the mortgaged square that charges none.
#include "turn/rent.h"

#include <array>

#include "core/game.h"
#include "core/holdings.h"
#include "debt/raise_cash.h"
#include "turn/dice.h"

namespace valdo {
namespace {

constexpr std::array<int, 4> kRailroads = {5, 15, 25, 35};

bool isRailroad(int sq) {
  for (int r : kRailroads) {
    if (r == sq) return true;
  }
  return false;
}

bool isUtility(int sq) {
  return sq == 12 || sq == 28;
}

void printCashLine(Game& game) {
  const GameState& s = game.state;
  game.screen.printUsing(game.text(s.isComputer(s.currentPlayer) ? 378 : 379), s.current().cash);
}

}  // namespace

void mortgagedProperty(Game& game) {
  game.screen.printLine("MORTGAGED PROPERTY");
}

void chargeRent(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int p = s.currentPlayer;
  const int sq = s.currentSquare;
  const int o = s.ownerOf(sq);
  const std::string& name = game.square(sq).name;

  if (s.isComputer(p)) {
    if (o == p && !s.hasGroupMark(sq)) {
      scr.print("I OWN IT...");
      return;
    }
    if (s.deeds[sq].buildings >= 4 && holdsMarked(s, p, sq) && s.players[p].cash >= 800) {
      scr.printLine("I'M IN THE MONEEEY...");
      return;
    }
    if (holdsMarked(s, p, sq)) {
      scr.print("I'M SAFE...  IT'S MINE...");
      return;
    }
  } else if (o == p) {
    scr.print("YOU'RE SAFE...  IT'S YOURS...");
    return;
  }

  if (!s.optionIs(option::kRentInJail, "Y") && s.players[o].inJail == 1) {
    if (s.isComputer(o)) {
      scr.printLine("WHAT A BUMMER....   I AM");
    } else {
      scr.printLine("SORRY " + s.players[o].name + ", YOU ARE");
    }
    scr.print("IN JAIL... CAN'T COLLECT RENTALS....");
    return;
  }

  if (isUtility(sq)) {
    utilityRent(game);
    return;
  }

  scr.locate(kMessageTop, 1);
  if (s.isComputer(o)) {
    scr.printLine("AH HA.. I OWN " + name);
  } else {
    scr.printLine(s.players[o].name + " OWNS " + name);
  }

  int rent = 0;
  if (isRailroad(sq)) {
    rent = railroadRent(game);
  } else {
    rent = game.square(sq).rent[s.deeds[sq].buildings + 1];
    // An unimproved street of a whole, unmortgaged colour group charges double.
    if (s.deeds[sq].buildings == 0 && s.hasGroupMark(sq)) rent *= 2;
  }

  scr.locate(kMessageTop + 1, 1);
  addMoney(s.players[p].cash, -rent);
  addMoney(s.players[o].cash, rent);
  if (s.isComputer(o)) {
    scr.printUsing("YOU OWE ME $$###", rent);
  } else if (s.isComputer(p)) {
    scr.print("I OWE " + s.players[o].name);
    scr.printUsing(" $$###", rent);
  } else {
    scr.print("YOU OWE " + s.players[o].name);
    scr.printUsing(" $$###", rent);
  }

  // The owner has the whole rent already; what the payer lacks is settled with the bank now.
  const int seatsBefore = s.seatCount;
  settleDebt(game);

  // A payer who went bankrupt has left the game: the current seat is now someone else, whose
  // cash has nothing to do with this rent.
  if (s.seatCount < seatsBefore) return;
  scr.locate(kMessageTop + 2, 1);
  printCashLine(game);
}

int railroadRent(Game& game) {
  GameState& s = game.state;
  const int o = s.ownerOf(s.currentSquare);
  // A mortgaged railroad does not count.
  int n = 0;
  for (int r : kRailroads) {
    if (s.ownerOf(r) == o && !s.isMortgaged(r)) ++n;
  }
  constexpr std::array<int, 5> kRent = {0, 25, 50, 100, 200};
  int rent = kRent[n];
  if (s.doubleRentMark == 1) {
    s.doubleRentMark = 0;
    rent *= 2;
  }
  return rent;
}

void utilityRent(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int p = s.currentPlayer;
  const int sq = s.currentSquare;
  const int o = s.ownerOf(sq);
  const std::string& name = game.square(sq).name;

  scr.clearMessageArea();
  if (s.isComputer(o)) {
    scr.printLine("AH HA...  I OWN " + name);
    scr.print("ROLL THE DICE AND PAY ME");
  } else {
    scr.printLine(s.players[o].name + " OWNS " + name);
    scr.print("ROLL THE DICE AND PAY " + s.players[o].name);
  }
  scr.printLine();

  // One owner of both, neither mortgaged.
  int multiplier = 4;
  if (s.ownerOf(12) == s.ownerOf(28) && !s.isMortgaged(12) && !s.isMortgaged(28)) {
    multiplier = 10;
  }
  if (s.tenfoldRentMark == 1) {
    s.tenfoldRentMark = 0;
    multiplier = 10;
  }
  scr.printUsing("## TIMES THE VALUE ON THE DICE", multiplier);

  // A fresh throw: the throw that moved the token alone decides whether the seat throws again.
  if (s.isComputer(p)) {
    scr.pollKey();  // a key left waiting is not meant for the computer's throw
  } else {
    while (keyCode(scr.waitKey()) != kF3) {
    }
  }
  throwDice(game);

  const int amount = (s.thrownDie1 + s.thrownDie2) * multiplier;
  scr.locate(kMessageTop + 3, 1);
  scr.clearLastKey();
  scr.print(s.isComputer(p) ? "I OWE " : "YOU OWE ");
  if (s.isComputer(o)) {
    scr.printUsing("ME $$##", amount);
  } else {
    scr.print(s.players[o].name);
    scr.printUsing("$$##", amount);
  }
  // No debt check here: the end of the turn settles a shortfall.
  addMoney(s.players[p].cash, -amount);
  addMoney(s.players[o].cash, amount);
}

}  // namespace valdo
