#pragma once
// The two card decks: drawing a card and what the cards do.
namespace valdo {
class Game;
// Draws a card of the deck of the current square, shows it and carries it out.
void drawCard(Game& game);
// The repair bill of the drawer's houses and hotels.
void cardRepairs(Game& game, int housePrice, int hotelPrice);
}  // namespace valdo
