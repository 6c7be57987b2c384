#pragma once
// A table for trading tests: a game on the virtual machine that also keeps what the player saw
// of the message area each time the game waited (a pause, a tone, a key). The dialogues end by
// clearing the message area after a pause, so their last words are only seen there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "platform/cp437.h"
#include "platform/virtual_machine.h"
#include "support/harness.h"

namespace valdo::test {

// Rows 17 to 23, columns 1 to 39 of the visible page, as UTF-8, at every wait.
class MessageAreaShots final : public Presenter {
 public:
  using Shot = std::array<std::string, 7>;
  void present(const Display& d) override {
    Shot shot;
    for (int r = 17; r <= 23; ++r) {
      std::string bytes;
      for (int c = 1; c <= 39; ++c) bytes += static_cast<char>(d.visible()[r - 1][c - 1].ch);
      shot[r - 17] = utf8FromCp437(bytes);
    }
    if (shots.empty() || shots.back() != shot) shots.push_back(shot);
  }
  std::vector<Shot> shots;
};

class TradeTable {
 public:
  VirtualMachine vm;
  MessageAreaShots shown;
  Machine machine{vm.display, vm.keyboard, vm.speaker, vm.clock, vm.random, shown};
  Game game{machine};
  GameState& state() { return game.state; }
  Player& seat(int p) { return game.state.players[p]; }

  // A new game with these seats ("PC" is the computer), nothing owned, seat 1 current.
  TradeTable& seats(std::initializer_list<std::string> names) {
    GameState& s = game.state;
    int p = 0;
    for (const std::string& n : names)
      s.players[++p].name = n == "PC" ? n : (n + "     ").substr(0, 5);
    s.seatCount = p;
    initNewGame(s, game.tables);
    s.currentPlayer = 1;
    s.listedPlayer = 1;
    return *this;
  }
  // Squares given to a seat in this slot order, unmarked; mark() runs the analysis.
  TradeTable& owns(int seat, const std::vector<int>& squares) {
    Player& pl = game.state.players[seat];
    for (int sq : squares) {
      pl.holdings[++pl.propertyCount] = sq;
      game.state.deeds[sq].ownerCode = seat;
    }
    return *this;
  }
  TradeTable& mortgaged(const std::vector<int>& squares) {
    for (int sq : squares) game.state.deeds[sq].ownerCode = game.state.ownerOf(sq) + 20;
    return *this;
  }
  TradeTable& mark(int seat);
  TradeTable& current(int seat) {
    game.state.currentPlayer = seat;
    return *this;
  }
  TradeTable& cash(int seat, int amount) {
    game.state.players[seat].cash = amount;
    return *this;
  }
  TradeTable& keys(std::initializer_list<std::string> ks) {
    for (const auto& k : ks) vm.keyboard.push(k);
    return *this;
  }
  TradeTable& type(std::string_view text) {
    vm.keyboard.type(text);
    return *this;
  }
  TradeTable& randoms(std::initializer_list<double> rs) {
    vm.random.push(rs);
    return *this;
  }

  // True when the script ran out while the game waited for a key.
  template <typename F>
  bool run(F&& step) {
    try {
      step(game);
    } catch (const KeysExhausted&) {
      return true;
    }
    return false;
  }

  std::string textAt(int row, int col, int len) const {
    std::string bytes;
    for (int c = col; c < col + len; ++c) bytes += static_cast<char>(vm.display.cell(0, row, c).ch);
    return utf8FromCp437(bytes);
  }
  std::uint8_t attrAt(int row, int col) const { return vm.display.cell(0, row, col).attr; }
  // The message-area row as it stands, without trailing blanks.
  std::string line(int row) const {
    std::string t = textAt(row, 1, 39);
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
  bool messageAreaClear() const {
    for (int r = 17; r <= 23; ++r) {
      if (!line(r).empty()) return false;
    }
    return true;
  }
  // Whether the player saw `text` at the start of message-area row `row` at some wait.
  bool saw(int row, std::string_view text) const {
    return std::ranges::any_of(shown.shots, [&](const MessageAreaShots::Shot& s) {
      return s[row - 17].starts_with(text);
    });
  }
};

// What every deal must leave behind, for every seat in play: a square is in a seat's holdings
// exactly when its ownerCode names that seat, the holdings are in ascending order, and a square
// carries the group mark exactly when its owner holds the whole unmortgaged group.
::testing::AssertionResult holdingsAndMarksAgree(const Game& game);

}  // namespace valdo::test
