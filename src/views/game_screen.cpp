#include "views/game_screen.h"

#include "core/game.h"

namespace valdo {

void drawGameScreenFrame(Game& game) {
  Screen& scr = game.screen;
  scr.setColor(15, 0);
  scr.clearScreen();
  scr.locate(1, 1, false);
  scr.printLine(game.text(111));
  for (int i = 0; i < 13; ++i) scr.printLine(game.text(112));
  scr.printLine(game.text(113));
  scr.locate(1, 40);
  scr.print(game.text(114));
  scr.locate(1, 79);
  scr.print(game.text(115));
  for (int row = 2; row <= 23; ++row) {
    scr.locate(row, 40);
    scr.print(game.text(116));
    scr.locate(row, 79);
    scr.print(game.text(116));
  }
  scr.locate(24, 40);
  scr.print(game.text(117));
  drawMenuLine(game);
}

void drawMenuLine(Game& game) {
  game.screen.setColor(10, 0);
  game.screen.locate(25, 1);
  game.screen.print(game.text(118));
  if (game.state.colorDisplay == "Y") {
    game.screen.locate(25, 56);
    game.screen.print(game.text(119));
  }
}

}  // namespace valdo
