/*
 * Prints the current player's cash line at the top right and, unless the listing is dirty, moves
 * the deed card to that player's square.
 */
#include "screen/listing.h"

#include "core/game.h"
#include "screen/deed_card.h"

namespace valdo {

// Header line only for now; the full listing follows.
void drawListing(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int p = s.currentPlayer;
  const Player& pl = s.players[p];
  scr.setColor(game.tables.colorMap[51], 0);
  scr.locate(1, 41);
  scr.print(std::string(38, ' '));
  if (s.isComputer(p)) {
    scr.locate(1, 41);
    scr.print(" I ");
    scr.printUsing(game.text(100), pl.cash, false);
  } else {
    scr.setColor(15, 0);
    scr.locate(1, 42);
    scr.print(pl.name);
    scr.setColor(game.tables.colorMap[51], 0);
    scr.print(", you ");
    scr.printUsing(game.text(100), pl.cash, false);
  }
  // A dirty listing keeps the shown square for one call, as the flag is cleared below.
  // showDeedCard reads currentSquare, so it is set first.
  if (s.listingDirty == 0 && pl.position != s.currentSquare) {
    s.currentSquare = pl.position;
    showDeedCard(game);
  }
  s.listedPlayer = p;
  s.listingDirty = 0;
}

}  // namespace valdo
