#include "screen/deed_card.h"

#include "core/game.h"

namespace valdo {

// The square's name only for now; the full card follows.
void showDeedCard(Game& game) {
  GameState& s = game.state;
  const int sq = s.currentSquare;
  if (sq == s.shownDeedSquare) return;
  Screen& scr = game.screen;
  scr.setColor(0, 7);
  scr.locate(4, 2);
  scr.print(std::string(24, ' '));
  const std::string& name = game.square(sq).name;
  scr.locate(4, 2 + static_cast<int>((22 - static_cast<int>(name.size())) * 0.5 + 0.5));
  scr.print(name);
  if (s.soundOn == 1) scr.tone(500, 0.1);
  scr.setColor(15, 0);
  s.shownDeedSquare = sq;
}

}  // namespace valdo
