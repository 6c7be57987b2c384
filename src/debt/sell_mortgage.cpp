#include "debt/sell_mortgage.h"

#include <string>
#include <string_view>

#include "console/basic_number.h"
#include "core/game.h"
#include "core/holdings.h"
#include "views/deed_card.h"

namespace valdo {
namespace {

constexpr std::string_view kBlankRow = "                                       ";  // 39

// The refusals of the sell dialogue stay up for a fixed time, whatever the display time
// factor says.
constexpr long kRefusalWait = 1600;

void blankRow(Screen& scr, int row) {
  scr.printMessage(row, kBlankRow);
}

bool isSlotOf(const Player& pl, int slot) {
  return slot >= 1 && slot <= pl.propertyCount;
}

// "DO YOU WISH TO SELL HOUSES..." until the answer is Y or N.
bool wantsToSell(Game& game) {
  Screen& scr = game.screen;
  const bool yes =
      scr.askYesNo([&] { scr.printMessage(kMessageTop + 3, "DO YOU WISH TO SELL HOUSES..."); },
                   {.afterKey = {}, .afterOther = [&] { blankRow(scr, kMessageTop + 3); }});
  blankRow(scr, kMessageTop + 3);
  return yes;
}

DialogueOutcome sellDialogue(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const Player& pl = s.current();
  const int count = buildingCount(game, s.currentPlayer);

  // Which property: a slot outside the list is answered like a square without buildings, so
  // it never reaches another seat's holdings.
  int sq = 0;
  for (;;) {
    scr.locate(kMessageTop + 3, 1);
    scr.printUsing("YOU HAVE ## HOUSES OR HOTELS", count);
    scr.printMessage(kMessageTop + 4, "FROM WHICH PROPERTY DO YOU WISH");
    scr.locate(kMessageTop + 5, 1);
    const int k = game.screen.readNumber("TO SELL...");
    if (k == 0) return DialogueOutcome::cancelled;
    const bool inList = isSlotOf(pl, k);
    if (inList) {
      sq = pl.holdings[k];
      s.currentSquare = sq;
      showDeedCard(game);
      if (s.deeds[sq].buildings != 0) break;
    }
    scr.printPrompt("NO BUILDINGS TO SELL HERE!!");
    scr.pauseUnscaled(kRefusalWait);
    for (int row = 20; row <= 23; ++row) blankRow(scr, row);
  }

  // How many: a negative count is refused like one above the buildings there, so that it can
  // neither add buildings nor take cash.
  int m = 0;
  for (;;) {
    scr.clearMessageArea();
    scr.printMessage(kMessageTop, "HOW MANY HOUSES DO YOU WISH");
    scr.locate(kMessageTop + 1, 1);
    m = game.screen.readNumber("TO SELL...");
    if (m == 0) return DialogueOutcome::cancelled;
    if (m >= 1 && m <= s.deeds[sq].buildings) break;
    scr.printMessage(kMessageTop + 2, "THERE AREN'T THAT MANY BUILDINGS HERE!!");
    scr.pauseUnscaled(kRefusalWait);
  }
  sellBuildings(game, sq, m);
  // The card of sq is on the screen already; draw it again to show what is left standing.
  s.shownDeedSquare = 0;
  showDeedCard(game);
  return DialogueOutcome::sold;
}

DialogueOutcome mortgageDialogue(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const Player& pl = s.current();
  scr.locate(kMessageTop + 3, 1);
  const int k = game.screen.readNumber("MORTGAGE... WHICH PROPERTY...");
  scr.locate(kMessageTop + 4, 1);
  if (!isSlotOf(pl, k)) {
    scr.print("YOU DON'T OWN IT!!");
    return DialogueOutcome::refused;
  }
  const int sq = pl.holdings[k];
  // Only the square itself must be bare: houses on the rest of its group do not stop it.
  if (s.deeds[sq].buildings != 0) {
    scr.print("CAN'T MORTGAGE... THE HOUSES...");
    return DialogueOutcome::refused;
  }
  if (s.isMortgaged(sq)) {
    scr.print("CAN'T SECOND MORTGAGE...");
    return DialogueOutcome::refused;
  }
  s.currentSquare = sq;
  showDeedCard(game);
  scr.printMessage(kMessageTop + 4, game.square(sq).name + " MORTGAGED");
  scr.locate(kMessageTop + 5, 1);
  scr.printUsing("FOR $$###", game.square(sq).mortgageValue);
  mortgageProperty(game, sq);
  // The card and the lines are the only sign of the mortgage: the listing that follows moves
  // the card back to where the seat stands.
  scr.pause(1000);
  return DialogueOutcome::mortgaged;
}

}  // namespace

int buildingCount(const Game& game, int seat) {
  const GameState& s = game.state;
  const Player& pl = s.players[seat];
  int count = 0;
  for (int i = 1; i <= pl.propertyCount; ++i) {
    const int b = s.deeds[pl.holdings[i]].buildings;
    count += b == 5 ? 1 : b;
  }
  return count;
}

DialogueOutcome sellOrMortgageDialogue(Game& game) {
  if (buildingCount(game, game.state.currentPlayer) != 0 && wantsToSell(game)) {
    return sellDialogue(game);
  }
  return mortgageDialogue(game);
}

void sellBuildings(Game& game, int square, int count) {
  GameState& s = game.state;
  Deed& deed = s.deeds[square];
  const int owner = s.ownerOf(square);
  if (owner == 0 || count < 1 || count > deed.buildings) return;
  // Selling part of a hotel leaves the rest standing as houses, without taking any from the
  // bank.
  removeBuildings(s, square, count);
  Player& pl = s.players[owner];
  pl.cash = limitedAmount(roundHalfAway(pl.cash + count * game.square(square).houseCost * 0.5));
}

void mortgageProperty(Game& game, int square) {
  GameState& s = game.state;
  const int owner = s.ownerOf(square);
  if (owner == 0) return;
  addMoney(s.players[owner].cash, game.square(square).mortgageValue);
  // The rest of the group loses its mark at the next group analysis.
  mortgageDeed(s, square);
}

}  // namespace valdo
