#include "computer/build.h"

#include <algorithm>

#include "core/game.h"
#include "core/holdings.h"
#include "seats/players.h"

namespace valdo {
namespace {

// The square that gets the building when `x` is picked: the next square of the group ring, or
// the one after it, when it stands lower than `x`, so that a group grows evenly. Both are
// compared with `x`, and the second wins over the first.
int evenTarget(const Game& game, int x) {
  const GameState& s = game.state;
  const int a = game.square(x).groupNext;
  const int b = game.square(a).groupNext;
  int target = x;
  if (s.deeds[a].buildings < s.deeds[x].buildings && !s.isMortgaged(a)) target = a;
  if (s.deeds[b].buildings < s.deeds[x].buildings && !s.isMortgaged(b)) target = b;
  return target;
}

// Whether a pick can still get past the spread rule. The rule sends the computer back to pick
// again without counting anything, so once every pick leads to a square with more than two
// buildings, picking again would never end.
bool somePickPassesSpreadRule(const Game& game, const std::vector<int>& candidates) {
  return std::any_of(candidates.begin(), candidates.end(),
                     [&](int x) { return game.state.deeds[evenTarget(game, x)].buildings <= 2; });
}

// One building decision of the computer; true when it bought anything.
bool buildDecision(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int c = s.currentPlayer;
  Player& pl = s.players[c];

  // Entry checks: whether the computer builds at all after this move.
  if (game.random() > s.optionNumber(option::kBuildRandomFactor)) return false;
  if (pl.cash < s.optionNumber(option::kBuildCashThreshold1)) return false;
  // While the bank runs short, only a computer with plenty of cash races for what is left.
  if (bankRunsShort(s, option::kBuildUnsoldHouses, option::kBuildUnsoldHotels) &&
      pl.cash < s.optionNumber(option::kBuildCashThreshold2)) {
    return false;
  }
  const std::vector<int> candidates = buildCandidates(game);
  const int n = static_cast<int>(candidates.size());
  if (n == 0) return false;
  int startBuildings = 0;
  for (int sq : candidates) startBuildings += s.deeds[sq].buildings;
  // Every pick can count one purchase, even one that finds a hotel already standing, so the
  // threshold bounds the loop: it is kept within the game's integers (its fractions count as
  // typed).
  const double buysThreshold =
      std::clamp(s.optionNumber(option::kBuildBuysThreshold), double{kSmallestOptionInteger},
                 double{kLargestOptionInteger});
  int buysThisTurn = 0;
  bool boughtAny = false;

  // Purchase loop.
  for (;;) {
    const int k = std::min(static_cast<int>(game.random() * n) + 1, n);
    scr.clearMessageArea();
    const int x = candidates[k - 1];
    const int t = evenTarget(game, x);
    Deed& target = s.deeds[t];
    const int houseCost = game.square(t).houseCost;

    if (pl.cash < houseCost) break;
    if (n < 4 && buysThisTurn > buysThreshold - 1) break;
    // Spread rule: with many candidates still thinly built, keep the buildings spread out.
    if (n > 4 && 2 * n > startBuildings && target.buildings > 2) {
      if (!somePickPassesSpreadRule(game, candidates)) break;
      continue;
    }
    if (buysThisTurn > buysThreshold) break;
    ++buysThisTurn;
    // A square that got its hotel earlier in this move: the pick is used up all the same.
    if (target.buildings == 5) continue;
    if (target.buildings == 4 && s.bank.hotelsLeft < 1) break;
    // A rich computer's purchases do not count against the limit.
    if (pl.cash > s.optionNumber(option::kBuildCashThreshold3)) --buysThisTurn;

    bool hotel = false;
    if (target.buildings < 4 && s.bank.housesLeft < 1) {
      // Hotel at once: with no houses to be had, the computer pays for the missing ones and
      // keeps a hundred in hand. The houses on the square leave the game.
      const int cost = (5 - target.buildings) * houseCost;
      if (cost + 100 > pl.cash || s.bank.hotelsLeft < 1) break;
      addMoney(pl.cash, -cost);
      addBuildings(s, t, 5 - target.buildings, StandingHouses::outOfTheGame);
      hotel = true;
    } else {
      addMoney(pl.cash, -houseCost);
      addBuildings(s, t, 1);
      hotel = target.buildings == 5;
    }

    scr.locate(kMessageTop, 1);
    scr.printLine(hotel ? "I'LL PUT A HOTEL ON..." : "I'LL PUT A HOUSE ON...");
    scr.print(game.square(t).name);
    boughtAny = true;
    scr.pause(1200);
    scr.clearMessageArea();
  }
  return boughtAny;
}

}  // namespace

std::vector<int> buildCandidates(const Game& game) {
  const GameState& s = game.state;
  const int c = s.currentPlayer;
  const Player& pl = s.players[c];
  std::vector<int> candidates;
  for (int i = 1; i <= pl.propertyCount; ++i) {
    const int sq = pl.holdings[i];
    if (holdsMarked(s, c, sq) && s.deeds[sq].buildings < 5) candidates.push_back(sq);
  }
  return candidates;
}

void computerBuild(Game& game) {
  const int c = game.state.currentPlayer;
  if (buildDecision(game)) selectPlayer(game, c);
}

}  // namespace valdo
