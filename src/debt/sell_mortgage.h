#pragma once
// The human side of raising cash: one pass of the sell-or-mortgage dialogue, and what a sale
// and a mortgage do to cash, buildings, owner codes and the bank's stock.
namespace valdo {
class Game;

// How one pass of the dialogue ended; raiseCash chooses its next step from it.
enum class DialogueOutcome {
  cancelled,  // 0 was entered for the property or for the number of buildings
  sold,
  mortgaged,
  refused,  // a mortgage request was turned down with a message
};

// Buildings on the seat's deeds, a hotel counting as one.
int buildingCount(const Game& game, int seat);

// One pass of the dialogue for the current seat, in the message area.
DialogueOutcome sellOrMortgageDialogue(Game& game);

// The owner of `square` sells `count` of its buildings (1..buildings) back to the bank for
// half their cost. Any other count changes nothing.
void sellBuildings(Game& game, int square, int count);

// The owner of `square` mortgages it to the bank for its mortgage value. The caller has made
// sure it carries no buildings and is not mortgaged already.
void mortgageProperty(Game& game, int square);

}  // namespace valdo
