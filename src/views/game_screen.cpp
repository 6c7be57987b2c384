/*
 * Paints the parts of the game screen that stay put: after a clear, the card frame at the top
 * left, the listing frame in columns 40 to 79, and the menu last, on row 25. The listing erases
 * only columns 41 to 78, so it can be redrawn without this frame.
 */
#include "views/game_screen.h"

#include "core/game.h"

namespace valdo {

void drawGameScreenFrame(Game& game) {
  Screen& scr = game.screen;
  scr.setColor(color::kWhite, color::kBlack);
  scr.clearScreen();
  scr.locate(1, 1, false);
  scr.printLine(game.text(text::kCardFrameTop));
  for (int i = 0; i < 13; ++i) scr.printLine(game.text(text::kCardFrameSide));
  scr.printLine(game.text(text::kCardFrameBottom));
  scr.locate(1, 40);
  scr.print(game.text(text::kListingFrameTopLeft));
  scr.locate(1, 79);
  scr.print(game.text(text::kListingFrameTopRight));
  for (int row = 2; row <= 23; ++row) {
    scr.locate(row, 40);
    scr.print(game.text(text::kListingFrameSide));
    scr.locate(row, 79);
    scr.print(game.text(text::kListingFrameSide));
  }
  scr.locate(24, 40);
  scr.print(game.text(text::kListingFrameBottom));
  drawMenuLine(game);
}

void drawMenuLine(Game& game) {
  game.screen.setColor(color::kLightGreen, color::kBlack);
  game.screen.locate(25, 1);
  game.screen.print(game.text(text::kMenuLine));
  // The board entry shares row 25 and appears only when colorDisplay holds exactly Y.
  if (game.state.colorDisplay == "Y") {
    game.screen.locate(25, 56);
    game.screen.print(game.text(text::kMenuBoard));
  }
}

}  // namespace valdo
