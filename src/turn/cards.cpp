#include "turn/cards.h"

#include "core/game.h"

namespace valdo {

// The decks come next; until then a card square does nothing.
void drawCard(Game&) {}
void cardRepairs(Game&, int, int) {}

}  // namespace valdo
