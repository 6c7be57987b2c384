/*
 * Keeps two records of the message area: all seven rows at each present call, and a joined text
 * for comparing whole messages. WatchedGame copies tables and state once, at construction, so the
 * TestGame must be set up before that; keys and random numbers are shared and can still be queued
 * later.
 */
#include "support/watched_game.h"

#include <algorithm>

#include "platform/cp437.h"

namespace valdo::test {

void MessageAreaLog::present(const Display& display) {
  std::vector<std::string> rows;
  for (int r = 17; r <= 23; ++r) {
    std::string bytes;
    for (int c = 1; c <= 39; ++c) {
      const std::uint8_t ch = display.cell(0, r, c).ch;
      bytes += ch == 0 ? ' ' : static_cast<char>(ch);
    }
    // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole row is erased.
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    rows.push_back(utf8FromCp437(bytes));
  }
  // Stored before the empty rows are dropped, because saw() needs all seven.
  rowsAtEachWait.push_back(rows);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  if (rows.empty()) return;
  std::string area = rows[0];
  for (std::size_t i = 1; i < rows.size(); ++i) area += "\n" + rows[i];
  // Compared with the latest entry alone, so a message that returns after another is listed again.
  if (shown.empty() || shown.back() != area) shown.push_back(area);
}

WatchedGame::WatchedGame(TestGame& setup)
    : machine{setup.vm.display, setup.vm.keyboard, setup.vm.speaker,
              setup.vm.clock,   setup.vm.random,   log},
      game(machine) {
  game.tables = setup.game.tables;
  game.state = setup.game.state;
}

bool WatchedGame::showed(const std::string& text) const {
  return std::find(log.shown.begin(), log.shown.end(), text) != log.shown.end();
}

bool WatchedGame::saw(int row, const std::string& text) const {
  for (const auto& rows : log.rowsAtEachWait) {
    if (rows[row - 17].compare(0, text.size(), text) == 0) return true;
  }
  return false;
}

std::string WatchedGame::history() const {
  std::string out;
  for (const std::string& area : log.shown) out += "----\n" + area + "\n";
  return out;
}

}  // namespace valdo::test
