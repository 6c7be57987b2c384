#pragma once
// What the computer does after its move, before the main loop passes the turn.
namespace valdo {
class Game;
// What the computer does after its move: a pause, perhaps a trade proposal, buying back its
// mortgages, building. The main loop then passes the turn.
void computerFollowUp(Game& game);
}  // namespace valdo
