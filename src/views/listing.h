#pragma once
// The holdings listing on the right half of the game screen.
#include <cstddef>
#include <string>
#include <string_view>

namespace valdo {
class Game;
// The holdings listing of the current seat on the right half of the game screen.
void drawListing(Game& game);
// Keeps the game screen true at every wait from now on: the listing's header follows the listed
// seat's cash, and the message area tells the story (the message feed). Drawing the listing
// calls it; a screen that covered the game page and gave it back calls it again.
void watchGameScreen(Game& game);
// A square's name shortened to at most 11 characters for the two-column form of a listing
// too long for its rows.
std::string shortDeedName(std::string_view name);
// The same to at most `width` characters (2 or more).
std::string shortDeedName(std::string_view name, std::size_t width);
// A square as the story names it where a token stands: GO for the corner whose card has no
// name, and the jail square for a visitor, since IN JAIL is said of the prisoner.
std::string squareTitle(const Game& game, int sq);
// A seat's name without the blanks that pad it.
std::string seatName(const Game& game, int seat);
}  // namespace valdo
