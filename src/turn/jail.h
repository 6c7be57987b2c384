#pragma once
// Jail: leaving it early before the throw, and the throws of a seat inside.
namespace valdo {
class Game;
// Before the throw of a seat in jail: the card, then the fine.
void offerJailRelease(Game& game);
// The computer's yes or no to leaving jail early.
bool wantsToLeaveJail(Game& game);
// After the throw of a seat still in jail. True when the seat is released and the throw moves
// it; false when the seat stays in jail (the landing on the jail square has run and the turn
// ends).
bool jailThrowRule(Game& game);
}  // namespace valdo
