#pragma once
// How the computer raises cash for a debt, without asking anybody.
namespace valdo {
class Game;
// The computer's way of raising cash for `seat`: it mortgages the deeds outside complete
// groups, then sells buildings one step at a time across all its deeds, then mortgages the
// rest, stopping as soon as its cash is above zero. Its cash may still be below zero after.
void computerRaiseCash(Game& game, int seat);
}  // namespace valdo
