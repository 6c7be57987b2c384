#pragma once
// The table page (F8): every seat's cash, deeds, buildings, jail cards, position and net worth,
// beside the last lines the message area showed. Any key gives back the screen as it was.
#include <array>

#include "core/game_state.h"

namespace valdo {
class Game;

// Net worths by seat, 1 to seatCount.
using SeatWorths = std::array<int, kSeats + 1>;

// Draws the page over the visible one, waits for a key and puts back every cell, the cursor
// and the colours as they were.
void showTablePage(Game& game, const SeatWorths& worth);

// Notes the rows of the message area on the game page, as the game is about to wait: a row
// that changed gives a new line, or extends the line it gave when the text only grew (a line
// typed or printed piece by piece).
void noteMessageArea(Game& game);

}  // namespace valdo
