#include "computer/trade_initiative.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "computer/trade_negotiation.h"
#include "console/basic_number.h"
#include "core/game.h"
#include "core/holdings.h"

namespace valdo {
namespace {

constexpr std::array kRailroadsAndUtilities{5, 15, 25, 35, 12, 28};

// How far the computer's streets already stand in complete groups, counted in thirds and
// rounded at every step as the computer has always judged it. Mortgaged squares count with the
// marked ones: they were given up for cash, not for a trade. Nothing when the computer holds
// too few streets for a third.
std::optional<int> groupRatio(const GameState& s, int c) {
  const Player& pl = s.players[c];
  int railroadsAndUtilities = 0;
  int marked = 0;
  for (int i = 1; i <= pl.propertyCount; ++i) {
    const int sq = pl.holdings[i];
    if (std::find(kRailroadsAndUtilities.begin(), kRailroadsAndUtilities.end(), sq) !=
        kRailroadsAndUtilities.end()) {
      ++railroadsAndUtilities;
    }
    if (holdsMarked(s, c, sq) || holdsMortgaged(s, c, sq)) ++marked;
  }
  const int streetThirds = roundHalfAway((pl.propertyCount - railroadsAndUtilities) / 3.0);
  const int markedThirds = roundHalfAway(marked / 3.0);
  if (streetThirds == 0) return std::nullopt;
  return roundHalfAway(static_cast<double>(markedThirds) / streetThirds);
}

// "HOW ABOUT A TRADE..." until the human answers Y or N.
bool humanWantsTrade(Game& game) {
  Screen& scr = game.screen;
  scr.setColor(color::kWhite, color::kBlack);
  if (!scr.askYesNo([&] { scr.printMessage(kMessageTop + 5, "HOW ABOUT A TRADE..."); }))
    return false;
  scr.clearMessageArea();
  return true;
}

// The human the computer trades with, 0 when the humans back out. With a single human there is
// nobody to ask about. Only the first four letters of a name are compared, since the computer
// asks the table at large and takes the last seat that answers to them.
int tradePartner(Game& game, int c) {
  const GameState& s = game.state;
  Screen& scr = game.screen;
  if (c == 2) return 1;
  for (;;) {
    scr.locate(kMessageTop, 1);
    const std::string text = scr.readLine("WHO AM I TRADING WITH...");
    scr.locate(kMessageTop + 1, 1);
    if (text.empty() || text[0] == kEsc || text[0] == kEnter) {
      scr.print("CHICKEN...");
      return 0;
    }
    // Trailing blanks count on neither side, as in the trade command: "Cy" is the seat typed
    // "Cy" and padded to five characters.
    const auto trimmed = [](std::string_view t) {
      t = t.substr(0, 4);
      return t.substr(0, t.find_last_not_of(' ') + 1);
    };
    int partner = 0;
    for (int i = 1; i <= s.seatCount; ++i) {
      if (trimmed(s.players[i].name) == trimmed(text)) partner = i;
    }
    // Naming the computer would have it bargain with itself.
    if (partner != 0 && !s.isComputer(partner)) return partner;
    scr.print("WHO ???");
    scr.printMessage(kMessageTop, std::string(kMessageWidth, ' '));
  }
}

// The human who answers the computer's offer for the table: the one whose turn comes next.
int tableSpeaker(const GameState& s, int c) {
  for (int i = 1; i <= s.seatCount; ++i) {
    const int seat = (c - 1 + i) % s.seatCount + 1;
    if (!s.isComputer(seat)) return seat;
  }
  return Awaited::kHost;
}

}  // namespace

void computerTradeInitiative(Game& game) {
  GameState& s = game.state;
  const int c = s.currentPlayer;
  if (game.random() > s.optionNumber(option::kTradeRandomFactor)) return;
  if (s.players[c].propertyCount < s.optionNumber(option::kTradeOwnedProperties)) return;
  const std::optional<int> ratio = groupRatio(s, c);
  if (!ratio || *ratio > s.optionNumber(option::kTradePercentage)) return;
  int partner = 0;
  {
    // With one human that is the partner; with more, the partner is named by whoever answers.
    const Screen::Awaiting table(game.screen, Awaited{tableSpeaker(s, c), {}});
    if (!humanWantsTrade(game)) return;
    partner = tradePartner(game, c);
  }
  if (partner == 0) return;
  // The bargaining is the partner's, whichever seat the listing shows meanwhile.
  const Screen::Awaiting bargain(game.screen, Awaited{partner, {}});
  computerTrade(game, partner);
}

}  // namespace valdo
