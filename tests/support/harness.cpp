/*
 * Scripts a game: the setup calls write seats, deeds, cash and tokens straight into the game
 * state, while keys and random numbers are queued on the virtual machine for the game to use up
 * later. seats() goes first, because it starts a new game and the other setters build on that. The
 * readers turn cells of the display pages into text.
 */
#include "support/harness.h"

#include "platform/cp437.h"

namespace valdo::test {

std::string F(int n) {
  return extendedKey(58 + n);
}
std::string CtrlF1() {
  return extendedKey(kCtrlF1);
}
double dieRoll(int face) {
  // The 0.05 keeps the number clear of the border between two faces: face 4 gives 0.55, and
  // floor(3.3) + 1 is 4.
  return (face - 1) / 6.0 + 0.05;
}

TestGame::TestGame(bool color) : vm(color), machine(vm.machine()), game(machine) {
  game.dir = files.str();
  if (!color) {
    game.state.colorDisplay = "N";
    applyMonochrome(game.tables);
  }
}

TestGame& TestGame::seats(std::initializer_list<std::string> names) {
  GameState& s = game.state;
  int p = 0;
  for (const std::string& n : names) {
    ++p;
    // Names fill exactly five characters, so "ANN" gains two blanks and a longer name is cut; "PC"
    // stays as it is.
    std::string name = n == "PC" ? n : (n + "     ").substr(0, 5);
    s.players[p].name = name;
  }
  s.seatCount = p;
  s.options = game.tables.optionDefaults;
  initNewGame(s, game.tables);
  s.currentPlayer = 1;
  s.listedPlayer = 1;
  s.currentSquare = kGo;
  return *this;
}

TestGame& TestGame::owns(int seat, std::initializer_list<int> squares) {
  Player& pl = game.state.players[seat];
  for (int sq : squares) {
    // The count goes up first, so the first holding is in slot 1.
    pl.holdings[++pl.propertyCount] = sq;
    game.state.deeds[sq].ownerCode = seat;
  }
  return *this;
}

TestGame& TestGame::cash(int seat, int amount) {
  game.state.players[seat].cash = amount;
  return *this;
}

TestGame& TestGame::at(int seat, int square) {
  GameState& s = game.state;
  // The old square is cleared while position still names it, or the seat would stand on two
  // squares.
  s.tokenAt[s.players[seat].position][seat] = 0;
  s.players[seat].position = square;
  s.tokenAt[square][seat] = seat;
  return *this;
}

TestGame& TestGame::keys(std::initializer_list<std::string> ks) {
  for (const auto& k : ks) vm.keyboard.push(k);
  return *this;
}

TestGame& TestGame::type(std::string_view text) {
  vm.keyboard.type(text);
  return *this;
}

TestGame& TestGame::randoms(std::initializer_list<double> rs) {
  vm.random.push(rs);
  return *this;
}

TestGame& TestGame::dice(int d1, int d2) {
  // Four tumbles showing 6 and 1 come before the throw that counts.
  for (int i = 0; i < 4; ++i) vm.random.push({0.99, 0.0});
  vm.random.push({dieRoll(d1), dieRoll(d2)});
  return *this;
}

std::string TestGame::textAt(int page, int row, int col, int len) const {
  // Cells are gathered before conversion because one character may take several UTF-8 bytes; len
  // counts cells.
  std::string bytes;
  for (int c = col; c < col + len; ++c)
    bytes += static_cast<char>(vm.display.cell(page, row, c).ch);
  return utf8FromCp437(bytes);
}

std::string TestGame::messageArea() const {
  std::string out;
  for (int r = 17; r <= 23; ++r) out += textAt(0, r, 1, 39) + "\n";
  return out;
}

std::string TestGame::dump(int page) const {
  std::string out;
  for (int r = 1; r <= Display::kRows; ++r) out += row(page, r) + "\n";
  return out;
}

std::uint8_t TestGame::attrAt(int page, int row, int col) const {
  return vm.display.cell(page, row, col).attr;
}

std::vector<double> TestGame::toneFrequencies() const {
  std::vector<double> out;
  for (const auto& t : vm.speaker.tones) out.push_back(t.hz);
  return out;
}

}  // namespace valdo::test
