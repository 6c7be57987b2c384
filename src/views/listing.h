#pragma once
// The holdings listing on the right half of the game screen.
#include <string>
#include <string_view>

namespace valdo {
class Game;
// The holdings listing of the current seat on the right half of the game screen.
void drawListing(Game& game);
// Keeps the game screen true at every wait from now on: the listing's header follows the listed
// seat's cash, and the message area is noted for the table page. Drawing the listing calls it;
// a screen that covered the game page and gave it back calls it again.
void watchGameScreen(Game& game);
// A square's name shortened to at most 11 characters for the two-column form of a listing
// too long for its rows.
std::string shortDeedName(std::string_view name);
}  // namespace valdo
