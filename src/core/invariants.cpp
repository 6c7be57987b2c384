/*
 * Walks a whole game state and returns each broken rule as a line of text, changing nothing. The
 * seats are checked first, because the limited seat count decides who is in play for the later
 * checks. The deeds are then compared both ways, from the holdings to the owner codes and back,
 * and the later checks build on those codes. A broken rule does not end the run, so one wrong
 * value can give several lines. The options loosen rules that do not hold at every moment of a
 * game.
 */
#include "core/invariants.h"

#include <algorithm>
#include <array>

#include "core/game.h"

namespace valdo {
namespace {

std::string at(const char* what, int index) {
  return std::string(what) + ' ' + std::to_string(index) + ": ";
}

bool isOwnable(const Game& game, int sq) {
  return game.square(sq).price > 0;
}

// Whether `seat` holds every square of the group of sq and none of them is mortgaged.
bool holdsWholeGroupFree(const Game& game, int seat, int sq) {
  const GameState& s = game.state;
  int member = sq;
  // The links form a ring, such as 6, 8, 9 and back to 6. A mortgaged member has code seat + 20
  // and fails the test; a link of 0 ends the walk after one square.
  do {
    const int code = s.deeds[member].ownerCode;
    if (code != seat && code != seat + 10) return false;
    member = game.square(member).groupNext;
  } while (member != sq && member != 0);
  return true;
}

}  // namespace

std::vector<std::string> invariantViolations(const Game& game, InvariantOptions options) {
  const GameState& s = game.state;
  std::vector<std::string> out;
  auto fail = [&out](std::string text) { out.push_back(std::move(text)); };

  // The seats in play are 1..seatCount, all with a name; the turn is with one of them.
  if (s.seatCount < 1 || s.seatCount > kSeats) fail("seatCount " + std::to_string(s.seatCount));
  // Limited so that a wrong seatCount cannot lead past the players: 9 is reported, and the checks
  // go on with 5 seats.
  const int seats = std::min(std::max(s.seatCount, 0), kSeats);
  for (int p = 1; p <= seats; ++p) {
    if (s.players[p].name == " ") fail(at("seat", p) + "in play but named \" \"");
  }
  if (s.currentPlayer < 1 || s.currentPlayer > seats) {
    fail("currentPlayer " + std::to_string(s.currentPlayer) + " is not a seat in play");
  }

  // Holdings and owner codes agree, each deed held once, nothing held by a seat not in play.
  std::array<int, kSquares + 1> holder{};
  for (int p = 1; p <= kSeats; ++p) {
    const Player& pl = s.players[p];
    if (pl.propertyCount < 0 || pl.propertyCount > kSquares) {
      fail(at("seat", p) + "propertyCount " + std::to_string(pl.propertyCount));
      // A count such as 41 would lead past the last slot, so this seat's slots are not read.
      continue;
    }
    if (p > seats && pl.propertyCount != 0) fail(at("seat", p) + "holds deeds but is not in play");
    for (int i = 1; i <= pl.propertyCount; ++i) {
      const int sq = pl.holdings[i];
      if (sq < 1 || sq > kSquares) {
        fail(at("seat", p) + "slot " + std::to_string(i) + " holds square " + std::to_string(sq));
        continue;
      }
      if (holder[sq] != 0) fail(at("square", sq) + "held twice");
      // A deed listed twice keeps the later seat here, and the pass over the squares compares with
      // that one.
      holder[sq] = p;
      if (s.ownerOf(sq) != p) {
        fail(at("square", sq) + "held by seat " + std::to_string(p) + " but ownerCode " +
             std::to_string(s.deeds[sq].ownerCode));
      }
    }
  }
  for (int sq = 1; sq <= kSquares; ++sq) {
    const int code = s.deeds[sq].ownerCode;
    if (!isOwnable(game, sq)) {
      // A square without a price must keep the code it was set up with, such as 6 for a community
      // chest, and needs no holder.
      if (code != game.square(sq).initialCode) fail(at("square", sq) + "special code changed");
      continue;
    }
    const bool validCode = code == 0 || (code >= 1 && code <= 5) || (code >= 11 && code <= 15) ||
                           (code >= 21 && code <= 25);
    if (!validCode) fail(at("square", sq) + "ownerCode " + std::to_string(code));
    // The loop over the holdings finds deeds listed without a matching code. This finds the
    // reverse, such as code 12 on a square that seat 2 does not list.
    if (s.ownerOf(sq) != 0 && holder[sq] != s.ownerOf(sq)) {
      fail(at("square", sq) + "ownerCode " + std::to_string(code) +
           " but not in that seat's holdings");
    }
  }

  // Group marks as the analysis leaves them.
  if (options.marksAnalyzed) {
    for (int sq = 1; sq <= kSquares; ++sq) {
      const int owner = s.ownerOf(sq);
      if (owner == 0 || s.isMortgaged(sq)) continue;
      // A square outside any group, such as a railroad, must carry no mark, even when one seat
      // owns all four.
      const bool shouldMark =
          game.square(sq).groupNext != 0 && holdsWholeGroupFree(game, owner, sq);
      if (s.hasGroupMark(sq) != shouldMark) {
        fail(at("square", sq) + (shouldMark ? "lacks the group mark" : "marked wrongly"));
      }
    }
  }

  // Buildings: 0..5, on marked squares or at least on streets owned by a seat in play.
  for (int sq = 1; sq <= kSquares; ++sq) {
    const int b = s.deeds[sq].buildings;
    if (b < 0 || b > 5) fail(at("square", sq) + "buildings " + std::to_string(b));
    if (b <= 0) continue;
    if (options.buildingsOnMarkedOnly) {
      if (!s.hasGroupMark(sq)) {
        fail(at("square", sq) + std::to_string(b) + " buildings on an unmarked square");
      }
    } else {
      const int owner = s.ownerOf(sq);
      if (game.square(sq).groupNext == 0 || owner < 1 || owner > seats) {
        fail(at("square", sq) + std::to_string(b) +
             " buildings on a square that is no street of a seat in play");
      }
    }
  }

  // Tokens: one per seat in play, on its position; none of seats not in play.
  for (int p = 1; p <= kSeats; ++p) {
    const bool inPlay = p <= seats;
    const int position = s.players[p].position;
    if (inPlay && (position < 1 || position > kSquares)) {
      fail(at("seat", p) + "position " + std::to_string(position));
    }
    // A missing token is accepted only if the seat has none anywhere. The loop stops at the first
    // square that has one, and then the token must stand on the seat's position as usual.
    bool lifted = p == options.seatMidTurn;
    for (int sq = 1; sq <= kSquares && lifted; ++sq) lifted = s.tokenAt[sq][p] == 0;
    for (int sq = 1; sq <= kSquares; ++sq) {
      const int expected = inPlay && sq == position && !lifted ? p : 0;
      if (s.tokenAt[sq][p] != expected) {
        fail(at("seat", p) + "tokenAt[" + std::to_string(sq) +
             "] = " + std::to_string(s.tokenAt[sq][p]));
      }
    }
  }

  // The jail: in or out, fewer than three failed throws, no negative count of cards.
  for (int p = 1; p <= seats; ++p) {
    const Player& pl = s.players[p];
    if (pl.inJail != 0 && pl.inJail != 1)
      fail(at("seat", p) + "inJail " + std::to_string(pl.inJail));
    if (pl.jailThrows < 0 || pl.jailThrows > (p == options.seatMidTurn ? 3 : 2)) {
      fail(at("seat", p) + "jailThrows " + std::to_string(pl.jailThrows));
    }
    if (pl.jailCards < 0) fail(at("seat", p) + "jailCards " + std::to_string(pl.jailCards));
  }

  // Money and stock.
  for (int p = 1; p <= seats; ++p) {
    const bool settled = options.debtsSettled || p == options.settledSeat;
    if (settled && s.players[p].cash < 0) {
      fail(at("seat", p) + "cash " + std::to_string(s.players[p].cash));
    }
  }
  // The floor never rises above zero: -2 allows -2 but not -3, and 12 still allows nothing below
  // 0.
  if (s.bank.housesLeft < std::min(0, options.floors.housesLeft)) {
    fail("housesLeft " + std::to_string(s.bank.housesLeft));
  }
  if (s.bank.hotelsLeft < std::min(0, options.floors.hotelsLeft)) {
    fail("hotelsLeft " + std::to_string(s.bank.hotelsLeft));
  }
  if (s.freeParkingPot < std::min(0, options.floors.freeParkingPot)) {
    fail("freeParkingPot " + std::to_string(s.freeParkingPot));
  }
  return out;
}

}  // namespace valdo
