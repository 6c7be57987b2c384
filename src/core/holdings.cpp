/*
 * Keeps two records of ownership in step: the owner code on each square and the holdings list of
 * each seat. Changes of ownership edit both, except renumberOwner, which leaves the lists alone.
 * They write a plain or mortgaged code, never a group mark; markGroups alone sets marks, working
 * from the owner codes, so it has to run again after deeds move or mortgages change. Building
 * changes shift stock between a square and the bank.
 */
#include "core/holdings.h"

#include <utility>

namespace valdo {
namespace {

constexpr int kMark = 10;
constexpr int kMortgage = 20;

bool heldBy(int code, int seat) {
  return code == seat || code == seat + kMark || code == seat + kMortgage;
}

// Takes `square` out of the seat's holdings; the later slots move up one, and the freed slot
// at the end is emptied, so the slots past the count stay empty.
void leaveHoldings(Player& pl, int square) {
  // Compacts in place: kept never passes i, so no slot is overwritten before it is read. Removing
  // 8 from 6, 8, 9 leaves 6, 9, 0 and a count of 2; a square that is not listed changes nothing.
  int kept = 0;
  for (int i = 1; i <= pl.propertyCount && i <= kSquares; ++i) {
    if (pl.holdings[i] != square) pl.holdings[++kept] = pl.holdings[i];
  }
  for (int i = kept + 1; i <= pl.propertyCount && i <= kSquares; ++i) pl.holdings[i] = 0;
  pl.propertyCount = kept;
}

}  // namespace

SquareKind squareKind(const GameState& s, int square) {
  const int code = s.deeds[square].ownerCode;
  if (code == 0) return SquareKind::forSale;
  if ((code >= 1 && code <= kSeats) || (code >= 1 + kMark && code <= kSeats + kMark)) {
    return SquareKind::owned;
  }
  if (code >= 1 + kMortgage && code <= kSeats + kMortgage) return SquareKind::mortgaged;
  switch (code) {
    case 6:
      return SquareKind::communityChest;
    case 7:
      return SquareKind::chance;
    case 8:
      return SquareKind::incomeTax;
    case 16:
      return SquareKind::freeParking;
    case 17:
      return SquareKind::goToJail;
    case 18:
      return SquareKind::luxuryTax;
    default:
      return SquareKind::nothing;
  }
}

int encodedOwner(const GameState& s, int square) {
  return s.deeds[square].ownerCode;
}

bool isForSale(const GameState& s, int square) {
  return s.deeds[square].ownerCode == 0;
}

bool holdsMarked(const GameState& s, int seat, int square) {
  return s.deeds[square].ownerCode == seat + kMark;
}

bool holdsMortgaged(const GameState& s, int seat, int square) {
  return s.deeds[square].ownerCode == seat + kMortgage;
}

void giveDeed(GameState& s, int square, int seat) {
  Player& pl = s.players[seat];
  pl.holdings[++pl.propertyCount] = square;
  s.deeds[square].ownerCode = seat;
}

void transferDeed(GameState& s, int square, int from, int to, Mortgage mortgage) {
  leaveHoldings(s.players[from], square);
  Player& receiver = s.players[to];
  receiver.holdings[++receiver.propertyCount] = square;
  // Has to be read before the next line overwrites the code. With the mortgage kept, 23 becomes 22
  // when seat 3 passes the deed to seat 2, and an unmortgaged 13 becomes 2.
  const bool mortgaged = mortgage == Mortgage::imposed || s.isMortgaged(square);
  s.deeds[square].ownerCode = mortgaged ? to + kMortgage : to;
}

void returnDeedToBank(GameState& s, int square) {
  const int owner = s.ownerOf(square);
  if (owner != 0) leaveHoldings(s.players[owner], square);
  s.deeds[square].ownerCode = 0;
}

void renumberOwner(GameState& s, int square, int seat) {
  Deed& deed = s.deeds[square];
  deed.ownerCode = deed.ownerCode > kMortgage ? seat + kMortgage : seat;
}

void mortgageDeed(GameState& s, int square) {
  const int owner = s.ownerOf(square);
  if (owner != 0) s.deeds[square].ownerCode = owner + kMortgage;
}

void liftMortgage(GameState& s, int square) {
  const int owner = s.ownerOf(square);
  if (owner != 0) s.deeds[square].ownerCode = owner;
}

void addBuildings(GameState& s, int square, int count, StandingHouses standing) {
  Deed& deed = s.deeds[square];
  // Adding 2 to 3 standing houses takes one hotel from the bank and by default returns those 3
  // houses; the 2 added are not charged to the house stock.
  if (deed.buildings + count >= 5) {
    s.bank.hotelsLeft -= 1;
    if (standing == StandingHouses::backToTheBank) s.bank.housesLeft += deed.buildings;
    deed.buildings = 5;
  } else {
    deed.buildings += count;
    s.bank.housesLeft -= count;
  }
}

void removeBuildings(GameState& s, int square, int count) {
  Deed& deed = s.deeds[square];
  if (count < 1 || count > deed.buildings) return;
  if (count == 5) {
    ++s.bank.hotelsLeft;
  } else {
    s.bank.housesLeft += count;
  }
  deed.buildings -= count;
}

bool bankRunsShort(const GameState& s, int housesOption, int hotelsOption) {
  // Strictly fewer, and compared as fractions: with a threshold of 2.5, 2 houses run short and 3
  // do not.
  return s.bank.housesLeft < s.optionNumber(housesOption) ||
         s.bank.hotelsLeft < s.optionNumber(hotelsOption);
}

void sortHoldings(Player& pl) {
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
}

void markGroups(GameState& s, const Tables& tables, int seat) {
  // Code 0 (for sale) would read as "held by seat 0" and every unowned group would be marked.
  const int p = seat;
  if (p < 1 || p > kSeats) return;
  for (int sq = 1; sq <= kSquares; ++sq) {
    const int code = s.deeds[sq].ownerCode;
    if (!heldBy(code, p)) continue;
    // Without a next square the walk below would see only this one and mark it as a complete
    // group.
    if (tables.squares[sq].groupNext == 0) continue;
    // A mortgaged square keeps its code; the write at the end of the pass would replace it with p
    // and so lift the mortgage.
    if (code == p + kMortgage) continue;
    bool someMortgaged = false;
    bool someNotHeld = false;
    int member = sq;
    do {
      const int c = s.deeds[member].ownerCode;
      if (c == p + kMortgage) {
        someMortgaged = true;
      } else if (c != p && c != p + kMark) {
        someNotHeld = true;
      }
      member = tables.squares[member].groupNext;
    } while (member != sq && member != 0);
    // Writing during the sweep does not disturb later squares of the group, since the walk accepts
    // p and p + 10 alike. One mortgaged member, code 23 for seat 3, leaves the others at 3 instead
    // of 13.
    s.deeds[sq].ownerCode = (someNotHeld || someMortgaged) ? p : p + kMark;
  }
}

}  // namespace valdo
