/*
 * Prepares group marks for trading tests and checks that holdings, owner codes and marks still
 * agree after a deal. The check only reads the state and stops at the first mismatch, which its
 * failure text names.
 */
#include "computer/trade_fixture.h"

#include "core/groups.h"

namespace valdo::test {

TradeTable& TradeTable::mark(int seat) {
  // The seat is current only during the analysis. Tones are dropped afterwards, so a test hears
  // only what its own steps sound.
  const int was = game.state.currentPlayer;
  game.state.currentPlayer = seat;
  analyzeGroups(game);
  game.state.currentPlayer = was;
  vm.speaker.tones.clear();
  return *this;
}

::testing::AssertionResult holdingsAndMarksAgree(const Game& game) {
  const GameState& s = game.state;
  for (int p = 1; p <= s.seatCount; ++p) {
    const Player& pl = s.players[p];
    for (int i = 2; i <= pl.propertyCount; ++i) {
      if (pl.holdings[i - 1] >= pl.holdings[i]) {
        return ::testing::AssertionFailure() << "seat " << p << " holdings out of order at " << i;
      }
    }
    for (int sq = 1; sq <= kSquares; ++sq) {
      // Holdings fill slots 1 to propertyCount; slot 0 is skipped.
      const bool held =
          std::find(pl.holdings.begin() + 1, pl.holdings.begin() + 1 + pl.propertyCount, sq) !=
          pl.holdings.begin() + 1 + pl.propertyCount;
      if (held != (s.ownerOf(sq) == p && game.square(sq).price > 0)) {
        return ::testing::AssertionFailure() << "square " << sq << " held " << held << " by seat "
                                             << p << " with code " << s.deeds[sq].ownerCode;
      }
      // Without a group ring (groupNext 0) or when mortgaged, a held square must be unmarked.
      if (!held || s.isMortgaged(sq) || game.square(sq).groupNext == 0) {
        if (held && s.hasGroupMark(sq)) {
          return ::testing::AssertionFailure() << "square " << sq << " marked";
        }
        continue;
      }
      // Follows groupNext round the ring back to sq; one member mortgaged or owned elsewhere makes
      // the group incomplete.
      bool whole = true;
      int member = sq;
      do {
        whole = whole && s.ownerOf(member) == p && !s.isMortgaged(member);
        member = game.square(member).groupNext;
      } while (member != sq);
      if (s.hasGroupMark(sq) != whole) {
        return ::testing::AssertionFailure()
               << "square " << sq << " of seat " << p << " code " << s.deeds[sq].ownerCode
               << " but whole group " << whole;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace valdo::test
