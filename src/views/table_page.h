#pragma once
// The table page (F8): every seat's cash, deeds, buildings, jail cards, position and net worth,
// beside the last lines of the story the message area told (the message feed). Any key gives back
// the screen as it was.
#include <array>

#include "core/game_state.h"

namespace valdo {
class Game;

// Net worths by seat, 1 to seatCount.
using SeatWorths = std::array<int, kSeats + 1>;

// Draws the page over the visible one, waits for a key and puts back every cell, the cursor
// and the colours as they were.
void showTablePage(Game& game, const SeatWorths& worth);

}  // namespace valdo
