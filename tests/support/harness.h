#pragma once
// The virtual machine harness: a game on in-memory pages with scripted keys and random
// numbers, a virtual clock and a tone log, and helpers to read the pages back.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/virtual_machine.h"
#include "support/game_files.h"

namespace valdo::test {

// Keys as the keyboard delivers them.
std::string F(int n);  // F1..F10
std::string CtrlF1();
inline const std::string kEnterKey = "\r";
inline const std::string kEscKey = "\x1b";
inline const std::string kBackspaceKey = "\b";

// The random number that makes a die show `face` (a die is floor(6r) + 1).
double dieRoll(int face);

class TestGame {
 public:
  explicit TestGame(bool color = true);

  VirtualMachine vm;
  Machine machine;
  Game game;
  // A fresh folder for the saved game and the high scores, removed with the test game, so no
  // test writes into the folder it runs in.
  TempFolder files;
  GameState& state() { return game.state; }

  // A new game with these seats (names as typed; "PC" is the computer), start values from the
  // options, nothing owned, seat 1 current with nothing drawn.
  TestGame& seats(std::initializer_list<std::string> names);
  // Gives `square` to `seat` (unmarked) and runs no analysis.
  TestGame& owns(int seat, std::initializer_list<int> squares);
  TestGame& cash(int seat, int amount);
  TestGame& at(int seat, int square);

  // Keys, one per entry; text() types each character of a string as one key.
  TestGame& keys(std::initializer_list<std::string> ks);
  TestGame& type(std::string_view text);
  // Scripted random numbers, in draw order.
  TestGame& randoms(std::initializer_list<double> rs);
  // One throw: the ten draws of five tumbles, the last tumble showing d1 and d2.
  TestGame& dice(int d1, int d2);

  // Runs `step` until the game waits for a key the script does not have. Returns true when
  // the script ran out (the usual end of a scripted run), false when `step` returned.
  template <typename F>
  bool runUntilKeysRunOut(F&& step) {
    try {
      step(game);
    } catch (const KeysExhausted&) {
      return true;
    }
    return false;
  }

  // Text of a page as UTF-8: one row, or a stretch of it.
  std::string textAt(int page, int row, int col, int len) const;
  std::string row(int page, int r) const { return textAt(page, r, 1, 80); }
  std::string messageArea() const;   // rows 17..23, columns 1..39, one line per row
  std::string dump(int page) const;  // 25 rows, trailing blanks kept
  std::uint8_t attrAt(int page, int row, int col) const;
  std::vector<double> toneFrequencies() const;
};

}  // namespace valdo::test
