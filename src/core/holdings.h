#pragma once
// What the rules do with deeds, mortgages, buildings and the bank's stock, and the group
// marks. The owner codes (the owner, 10 more with the group mark, 20 more while mortgaged,
// fixed codes for the other squares) are read and written here and by the saved-game format
// alone, so that a rule says "this deed passes to that seat" and never adds 10 or 20 itself.
// Nothing here draws; none of it runs the group analysis, which the caller runs once every
// deed of a change has moved (core/groups.h).
#include "core/game_state.h"
#include "core/tables.h"

namespace valdo {

// What a token stopping on a square finds there.
enum class SquareKind {
  forSale,
  owned,  // by a seat, not mortgaged
  mortgaged,
  communityChest,
  chance,
  incomeTax,
  freeParking,
  goToJail,
  luxuryTax,
  nothing,  // jail (just visiting) and GO
};
SquareKind squareKind(const GameState& s, int square);

// The square's code as it is stored, for the checksum of a state, which must see every mark
// and mortgage; the rules ask the questions below instead.
int encodedOwner(const GameState& s, int square);

// Who holds what. GameState::ownerOf, isMortgaged and hasGroupMark read one square.
bool isForSale(const GameState& s, int square);
// `seat` holds `square` with the group mark.
bool holdsMarked(const GameState& s, int seat, int square);
// `seat` holds `square` mortgaged.
bool holdsMortgaged(const GameState& s, int seat, int square);

// Changes of ownership.
// The bank gives `square` to `seat`, at the end of its holdings.
void giveDeed(GameState& s, int square, int seat);
// How a deed's mortgage goes with it to its new holder.
enum class Mortgage {
  kept,     // a trade: the deed passes as it stands
  imposed,  // a bankruptcy: the creditor receives every deed mortgaged
};
// `square` passes from seat `from` to seat `to`: it leaves `from`'s holdings (the others
// close up in their order) and joins the end of `to`'s; a group mark does not go with it.
void transferDeed(GameState& s, int square, int from, int to, Mortgage mortgage = Mortgage::kept);
// `square` goes back to the bank, for sale again, and leaves its holder's holdings.
void returnDeedToBank(GameState& s, int square);
// The square's holder is now `seat` (its holdings already list it); a mortgage stays, a group
// mark goes. For seats that move down a place.
void renumberOwner(GameState& s, int square, int seat);
void mortgageDeed(GameState& s, int square);
void liftMortgage(GameState& s, int square);

// Buildings and the bank's stock. A fifth building is a hotel: it comes out of the hotels,
// and the four houses under it go back into the houses.
enum class StandingHouses {
  backToTheBank,
  outOfTheGame,  // the computer's hotel put up at once when no house is left
};
// `count` buildings more on `square`; reaching five (or more) makes the hotel. The caller has
// made sure the bank has what it takes.
void addBuildings(GameState& s, int square, int count,
                  StandingHouses standing = StandingHouses::backToTheBank);
// `count` (1..buildings) buildings of `square` back to the bank: a whole hotel returns as a
// hotel; anything less returns as that many houses.
void removeBuildings(GameState& s, int square, int count);

// Whether the bank holds fewer houses than option `housesOption` or fewer hotels than option
// `hotelsOption` says: the computer's sign that buildings are getting scarce.
bool bankRunsShort(const GameState& s, int housesOption, int hotelsOption);

// The group marks.
// Puts the seat's holdings in ascending order.
void sortHoldings(Player& pl);
// Brings the group marks of `seat`'s squares up to date: a square is marked when its holder
// holds the whole colour group and none of it is mortgaged. Nothing for a seat out of range
// (0 before play starts).
void markGroups(GameState& s, const Tables& tables, int seat);

}  // namespace valdo
