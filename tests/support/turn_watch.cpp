/*
 * Copies the message area whenever the game presents its display, and searches those copies
 * afterwards. SnapshotGame gives its machine this recorder as the presenter, so simply playing its
 * game fills the list.
 */
#include "support/turn_watch.h"

#include "platform/cp437.h"

namespace valdo::test {

void MessageSnapshots::present(const Display& display) {
  std::vector<std::string> rows;
  for (int r = 17; r <= 23; ++r) {
    std::string bytes;
    for (int c = 1; c <= 39; ++c) bytes += static_cast<char>(display.cell(0, r, c).ch);
    rows.push_back(utf8FromCp437(bytes));
  }
  shots.push_back(std::move(rows));
}

bool MessageSnapshots::saw(int row, const std::string& text) const {
  for (const auto& shot : shots) {
    // Row 17 is index 0, so row must lie in 17..23; text longer than the row never matches.
    if (shot[row - 17].compare(0, text.size(), text) == 0) return true;
  }
  return false;
}

SnapshotGame::SnapshotGame()
    : machine{vm.display, vm.keyboard, vm.speaker, vm.clock, vm.random, snapshots}, game(machine) {}

SnapshotGame& SnapshotGame::seats(std::initializer_list<std::string> names) {
  GameState& s = game.state;
  int p = 0;
  for (const std::string& n : names) {
    s.players[++p].name = n == "PC" ? n : (n + "     ").substr(0, 5);
  }
  s.seatCount = p;
  s.options = game.tables.optionDefaults;
  initNewGame(s, game.tables);
  s.currentPlayer = 1;
  return *this;
}

}  // namespace valdo::test
