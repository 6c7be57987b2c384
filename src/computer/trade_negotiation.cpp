// The computer's side of a trade: the human asks for some of the computer's squares, offers
// squares and cash, and the computer accepts when the offer is worth the purchase prices of
// what it gives (more when only cash is offered).
#include "computer/trade_negotiation.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/basic_number.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/holdings.h"
#include "seats/players.h"
#include "views/listing.h"

namespace valdo {
namespace {

// No deal moves more than this many squares either way.
constexpr int kMaxDealSquares = 10;
const std::string kRowBlanks(38, ' ');

struct DealSquare {
  int slot = 0;
  int square = 0;
};

struct TradeDeal {
  int partner = 0;
  std::vector<DealSquare> requested;
  int requestValue = 0;
  std::vector<DealSquare> offered;
  int offerValue = 0;
  int cashOffer = 0;
};

bool named(const std::vector<DealSquare>& list, int slot) {
  return std::any_of(list.begin(), list.end(),
                     [slot](const DealSquare& d) { return d.slot == slot; });
}

// A reply on a row of its own. The row is blanked first so that a shorter reply never shows
// the tail of a longer one said before it.
void reply(Screen& scr, int row, std::string_view text) {
  scr.printMessage(row, kRowBlanks);
  scr.printMessage(row, text);
}

enum class Request { kMade, kChangedMind };

// The squares of the computer the human asks for. A wrong answer is asked again over what
// stands on the screen; only a new square after "ANY MORE..." starts on a clear area.
Request askRequest(Game& game, int c, TradeDeal& deal) {
  const GameState& s = game.state;
  const Player& computer = s.players[c];
  Screen& scr = game.screen;
  deal.requested.clear();
  deal.requestValue = 0;
  bool fresh = true;
  for (;;) {
    if (fresh) scr.clearMessageArea();
    fresh = false;
    scr.printMessage(kMessageTop, "WHAT PROPERTY OF MINE WOULD");
    scr.locate(kMessageTop + 1, 1);
    const int n = scr.readNumber("YOU LIKE..");
    scr.printMessage(kMessageTop + 2, kRowBlanks);
    if (n > computer.propertyCount || n < 0) {
      reply(scr, kMessageTop + 3, "SURE...");
      continue;
    }
    if (n == 0) {
      reply(scr, kMessageTop + 3, "CHANGED YOUR MIND   HUH...");
      return Request::kChangedMind;
    }
    const int sq = computer.holdings[n];
    // A square of a complete group is what the computer builds on; it keeps those. Houses can
    // stand on an unmarked square only after its group was broken up, and they do not go with
    // a deed either.
    if (holdsMarked(s, c, sq) || s.deeds[sq].buildings != 0) {
      reply(scr, kMessageTop + 3, "NOT THAT ONE... I NEED IT...");
      continue;
    }
    if (named(deal.requested, n)) {
      reply(scr, kMessageTop + 3, "YOU ALREADY ASKED FOR THAT ONE...");
      continue;
    }
    if (static_cast<int>(deal.requested.size()) == kMaxDealSquares) {
      // The offer question clears the area: give the player time to read why it came.
      reply(scr, kMessageTop + 3, "THAT'S ENOUGH FOR ONE DEAL...");
      scr.pause(1000);
      return Request::kMade;
    }
    deal.requested.push_back({n, sq});
    deal.requestValue += game.square(sq).price;
    if (!scr.askYesNo([&] { reply(scr, kMessageTop + 3, "ANY MORE..."); })) return Request::kMade;
    fresh = true;
  }
}

// The squares the human gives for them; the human's holdings are listed meanwhile.
void askOffer(Game& game, TradeDeal& deal) {
  const GameState& s = game.state;
  const Player& human = s.players[deal.partner];
  Screen& scr = game.screen;
  scr.clearMessageArea();
  selectPlayer(game, deal.partner);
  deal.offered.clear();
  deal.offerValue = 0;
  deal.cashOffer = 0;
  for (;;) {
    scr.printMessage(kMessageTop, "OK, WHAT PROPERTY WILL YOU GIVE");
    scr.locate(kMessageTop + 1, 1);
    const int m = scr.readNumber("ME...");
    scr.printMessage(kMessageTop + 2, kRowBlanks);
    scr.locate(kMessageTop + 2, 1);
    if (m > human.propertyCount || m < 0) {
      scr.print("YEAH RIGHT...");
      continue;
    }
    if (m == 0) return;
    const int sq = human.holdings[m];
    // Buildings are not part of a deal: they would come to the computer for nothing.
    if (s.deeds[sq].buildings != 0) {
      scr.print("I DON'T TAKE IMPROVED PROPERTY..");
      continue;
    }
    if (named(deal.offered, m)) {
      scr.print("YOU ALREADY OFFERED THAT ONE...");
      continue;
    }
    if (static_cast<int>(deal.offered.size()) == kMaxDealSquares) {
      scr.print("THAT'S ENOUGH FOR ONE DEAL...");
      return;
    }
    deal.offered.push_back({m, sq});
    deal.offerValue += game.square(sq).price;
    const bool more = scr.askYesNo([&] {
      scr.printMessage(kMessageTop + 2, "I'M NOT SURE...");
      scr.printMessage(kMessageTop + 3, "WILL YOU GIVE ME ANY MORE PROPERTY..");
    });
    if (!more) return;
    scr.clearMessageArea();
  }
}

// The cash the human adds. The computer takes cash but never hands out any it was not asked
// for, so a negative amount is asked again.
void askCash(Game& game, TradeDeal& deal) {
  Screen& scr = game.screen;
  bool refused = false;
  for (;;) {
    scr.locate(kMessageTop + 4, 1);
    deal.cashOffer = scr.readNumber("WELL THEN... HOW MUCH CASH...");
    if (deal.cashOffer >= 0) break;
    reply(scr, kMessageTop + 5, "I'M NOT PAYING YOU CASH...");
    refused = true;
    scr.printMessage(kMessageTop + 4, kRowBlanks);
  }
  // The verdict goes where the refusal stood.
  if (refused) reply(scr, kMessageTop + 5, "");
}

// The deal in the story by the deeds' names: the slot numbers typed name nothing once the
// listings have changed.
void tellDeal(Game& game, int c, const TradeDeal& deal) {
  MessageFeed& feed = game.screen.feed();
  const int h = deal.partner;
  const std::string computer = seatName(game, c);
  const std::string human = seatName(game, h);
  for (const DealSquare& d : deal.requested) {
    feed.addLogOnly(computer + " GIVES " + human + " " + game.square(d.square).name);
  }
  for (const DealSquare& d : deal.offered) {
    feed.addLogOnly(human + " GIVES " + computer + " " + game.square(d.square).name);
  }
  if (deal.cashOffer != 0) {
    feed.addLogOnly(human + " GIVES " + computer + " $" + std::to_string(deal.cashOffer));
  }
}

void carryOut(Game& game, int c, const TradeDeal& deal) {
  GameState& s = game.state;
  const int h = deal.partner;
  if (game.screen.feed().reading()) tellDeal(game, c, deal);
  // The deeds change hands as they stand: a mortgaged one stays mortgaged.
  for (const DealSquare& d : deal.offered) transferDeed(s, d.square, h, c);
  addMoney(s.players[c].cash, deal.cashOffer);
  addMoney(s.players[h].cash, -deal.cashOffer);
  for (const DealSquare& d : deal.requested) transferDeed(s, d.square, c, h);
  analyzeGroups(game, h);
  selectPlayer(game, h);
  analyzeGroups(game, c);
  selectPlayer(game, c);
}

void judge(Game& game, int c, TradeDeal& deal) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  bool accepted = false;
  if (s.players[deal.partner].cash < deal.cashOffer) {
    scr.printMessage(kMessageTop + 4, "YOU DON'T HAVE THAT MUCH..     ");
  } else {
    // Cash alone buys less than squares: the computer wants squares to build with.
    if (deal.offered.empty()) {
      deal.requestValue =
          roundHalfAway(deal.requestValue * s.optionNumber(option::kCashDealTradeFactor));
    }
    accepted = static_cast<long long>(deal.offerValue) + deal.cashOffer >= deal.requestValue;
  }
  if (accepted) {
    scr.printMessage(kMessageTop + 5, "OK... THAT'S A DEAL...");
    carryOut(game, c, deal);
    return;
  }
  scr.printMessage(kMessageTop + 5, "NO DEAL...");
  analyzeGroups(game, c);
  selectPlayer(game, c);
}

}  // namespace

void computerTrade(Game& game, int partner) {
  const int c = game.state.currentPlayer;
  TradeDeal deal;
  deal.partner = partner;
  if (askRequest(game, c, deal) == Request::kMade) {
    askOffer(game, deal);
    askCash(game, deal);
    judge(game, c, deal);
  }
  game.screen.pause(1200);
  game.screen.clearMessageArea();
}

}  // namespace valdo
