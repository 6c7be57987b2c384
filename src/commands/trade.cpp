// F5: the current seat hands deeds and cash to another seat. Between humans there is no offer
// and no acceptance: the players agree at the table and the command only moves what they
// agreed. With the computer as partner the computer bargains instead.
#include "commands/trade.h"

#include <optional>
#include <string>
#include <string_view>

#include "computer/trade_negotiation.h"
#include "core/game.h"
#include "core/groups.h"
#include "core/holdings.h"
#include "seats/players.h"

namespace valdo {
namespace {

// The seat whose name begins with `text` exactly (letter case counts); the last one when
// several do, 0 when none does. Human names are padded to five characters, so a text longer
// than that names no human.
int findPartner(const GameState& s, const std::string& text) {
  int partner = 0;
  for (int i = 1; i <= s.seatCount; ++i) {
    const std::string& name = s.players[i].name;
    if (name.size() >= text.size() && name.compare(0, text.size(), text) == 0) partner = i;
  }
  return partner;
}

// A refusal ends the trade and the area is cleared right after it: it stays long enough to read.
void refuse(Screen& scr, std::string_view text) {
  scr.print(text);
  scr.pause(1000);
}

void handOverDeed(Game& game, int giver, int partner, int n) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int sq = s.players[giver].holdings[n];
  scr.print(game.square(sq).name + " TRADED TO " + s.players[partner].name);
  // A mortgage goes with the deed; a group mark of the giver does not.
  transferDeed(s, sq, giver, partner);
  analyzeGroups(game, giver);
  analyzeGroups(game, partner);
}

enum class Deeds { kDone, kRefused };

// Deed after deed until the giver answers 0 (or nothing).
Deeds handOverDeeds(Game& game, int giver, int partner) {
  const GameState& s = game.state;
  Screen& scr = game.screen;
  const Player& from = s.players[giver];
  for (;;) {
    scr.print("ENTER THE PROPERTY YOU ARE TRADING");
    scr.locate(kMessageTop + 2, 1);
    const int n = scr.readNumber("TO " + s.players[partner].name + "...");
    scr.locate(kMessageTop + 3, 1);
    // A negative number names no deed either.
    if (n > from.propertyCount || n < 0) {
      refuse(scr, "YOU CAN'T TRADE WHAT TO DON'T HAVE!!");
      return Deeds::kRefused;
    }
    if (n == 0) return Deeds::kDone;
    if (s.deeds[from.holdings[n]].buildings != 0) {
      refuse(scr, "YOU CAN'T TRADE IMPROVED PROPERTY");
      return Deeds::kRefused;
    }
    handOverDeed(game, giver, partner, n);
    selectPlayer(game, giver);
    // Long enough to read which deed went where.
    scr.pause(1000);
    scr.clearMessageArea();
    scr.locate(kMessageTop + 1, 1);
  }
}

enum class Next { kAnotherTrade, kEnd };

// The name as the partner is addressed, without the padding of a human's name.
std::string addressed(const std::string& name) {
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

// At one keyboard the players agree at the table. When the partner plays somewhere else, the
// partner agrees on the shared screen, with a key only the partner's seat can send.
bool partnerAgrees(Game& game, int partner) {
  Screen& scr = game.screen;
  const Screen::Awaiting partnerAnswers(scr, Awaited{partner, {}});
  scr.clearPromptLine();
  return scr.askYesNo(
      [&] { scr.printPrompt(addressed(game.state.players[partner].name) + ", DO YOU AGREE..."); });
}

// One partner: the deeds, then the cash.
Next tradeWithPartner(Game& game, int giver) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  scr.clearMessageArea();
  scr.locate(kMessageTop, 1);
  const std::string text = scr.readLine("TRADE WITH WHO...");
  if (text.empty()) return Next::kEnd;
  const int partner = findPartner(s, text);
  scr.locate(kMessageTop + 1, 1);
  if (partner == giver) {
    refuse(scr, "YOU CAN'T TRADE WITH YOURSELF!!");
    return Next::kEnd;
  }
  if (partner == 0) {
    refuse(scr, "I CAN'T FIND A PLAYER WITH THAT NAME!!");
    return Next::kEnd;
  }
  if (s.isComputer(partner)) {
    // The computer bargains from its own seat, with its holdings listed; the giver answers it.
    const Screen::Awaiting giverAnswers(scr, Awaited{giver, {}});
    selectPlayer(game, partner);
    computerTrade(game, giver);
    selectPlayer(game, giver);
    return Next::kEnd;
  }
  // Nothing moves for good without the partner's word: the trade is undone unless it comes.
  const bool askPartner = scr.heldApart(giver, partner);
  std::optional<GameState> before;
  if (askPartner) before = s;
  const auto undo = [&] {
    s = *before;
    selectPlayer(game, giver);
  };
  if (handOverDeeds(game, giver, partner) == Deeds::kRefused) {
    if (askPartner) undo();
    return Next::kEnd;
  }
  // A negative amount is the partner paying the giver.
  const int cash = scr.readInteger("ENTER ANY CASH TRADED TO " + s.players[partner].name + "..");
  addMoney(s.players[giver].cash, -cash);
  addMoney(s.players[partner].cash, cash);
  if (cash != 0) selectPlayer(game, giver);
  if (askPartner && !partnerAgrees(game, partner)) {
    undo();
    scr.clearMessageArea();
    scr.locate(kMessageTop, 1);
    refuse(scr, "NO TRADE!!");
    return Next::kEnd;
  }
  return Next::kAnotherTrade;
}

}  // namespace

void tradeProperties(Game& game) {
  const int giver = game.state.currentPlayer;
  while (tradeWithPartner(game, giver) == Next::kAnotherTrade) {
  }
  game.screen.clearMessageArea();
}

}  // namespace valdo
