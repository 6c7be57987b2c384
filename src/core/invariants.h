#pragma once
// The rules the game state keeps between operations, checked over a whole GameState: who
// holds which deed, the group marks, where buildings stand, the tokens, the seats in play, and
// the ranges of cash, of the jail counts and of the bank's stock. The tests run it after the
// operations they drive; the simulator runs it after every turn when asked to.
#include <string>
#include <vector>

namespace valdo {

class Game;

struct InvariantOptions {
  // The group marks are only right after the analysis has run for every seat.
  bool marksAnalyzed = true;
  // Cash may be below zero only while a debt is being settled.
  bool debtsSettled = true;
  // Whose debt is settled when the others' may not be: at the end of a turn the seat that
  // moved has paid, while seats that paid the drawer of a card settle at their own turn's end.
  // 0 for none.
  int settledSeat = 0;
  // Buildings stand only on marked squares. Whole games break this within the rules: a vacant
  // deed traded out of an improved group, or a deed mortgaged beside its improved partners,
  // leaves houses on unmarked squares. Turned off, the form that always holds is checked:
  // buildings stand only on streets that a seat in play owns.
  bool buildingsOnMarkedOnly = true;
  // A seat in the middle of its turn, checked while the turn waits for a key: its token may be
  // off the board (lifted until the last step of a move, and a human is stopped at GO on the
  // way), and its third failed throw from jail stands until the fine has been shown. 0 for
  // none.
  int seatMidTurn = 0;
  // The bank's stock and the pot never go below zero in play; the options screen can start
  // them below it (a start value of "-2" hotels) or refill the pot to a negative amount. These
  // are the lowest values the options allowed, when below zero.
  struct Floors {
    int housesLeft = 0;
    int hotelsLeft = 0;
    int freeParkingPot = 0;
  };
  Floors floors{};
};

// Every rule broken, one line each; empty when the state is sound.
std::vector<std::string> invariantViolations(const Game& game, InvariantOptions options = {});

}  // namespace valdo
