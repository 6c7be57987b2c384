#include "seats/players.h"

#include "core/game.h"
#include "views/listing.h"

namespace valdo {

void advanceToNextPlayer(Game& game) {
  GameState& s = game.state;
  if (s.seatCount >= 1) {
    // At most one full round: a game always has a seat in play while it is played.
    for (int tries = 0; tries <= kSeats; ++tries) {
      ++s.currentPlayer;
      if (s.currentPlayer > s.seatCount) s.currentPlayer = 1;
      if (s.players[s.currentPlayer].name != " ") break;
    }
  }
  drawListing(game);
}

void selectPlayer(Game& game, int seat) {
  game.state.currentPlayer = seat - 1;
  advanceToNextPlayer(game);
}

}  // namespace valdo
