#include "flow/setup.h"

#include "core/game.h"
#include "flow/main_loop.h"
#include "options/options_screen.h"
#include "screen/board_view.h"
#include "screen/deed_card.h"

namespace valdo {

void seedRandom(Game& game, const ProgramOptions& options) {
  if (options.seed) {
    game.machine.random.seed(*options.seed);
    return;
  }
  // The time as "hh:mm:ss", its last four characters read as a number: the reading stops at
  // the colon, so the seed is the units digit of the minute.
  const int t = game.machine.clock.secondsSinceMidnight();
  game.machine.random.seed(static_cast<std::uint64_t>((t / 60) % 10));
}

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

// Until the start-up screens and questions exist, a new game of one human and the computer.
void startUp(Game& game, const ProgramOptions& options) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  scr.setBrightBackgrounds();
  s.colorDisplay = game.machine.display.isColor() ? "Y" : "N";
  s.currentSquare = kGo;
  s.players[1].name = "HUMAN";
  s.players[2].name = game.text(121);
  s.seatCount = 2;

  seedRandom(game, options);
  s.soundOn = 1;
  scr.setColor(15, 0);
  scr.clearScreen();
  scr.locate(12, 15, false);
  scr.print("Please wait a moment while I generate the game board");
  scr.locate(1, 1);
  s.options = game.tables.optionDefaults;
  initNewGame(s, game.tables);
  if (s.colorDisplay == "Y") {
    drawBoardPage(game);
    drawOptionsPage(game);
  } else {
    applyMonochrome(game.tables);
  }
  drawGameScreenFrame(game);
  showDeedCard(game);
}

}  // namespace valdo
