#include "core/game_state.h"

#include <climits>

#include "console/basic_number.h"

namespace valdo {

bool GameState::isComputer(int seat) const {
  if (seat < 1 || seat > kSeats) return false;
  return players[seat].name.compare(0, 2, "PC") == 0;
}

int GameState::ownerOf(int square) const {
  const int code = deeds[square].ownerCode;
  if (code >= 1 && code <= 5) return code;
  if (code >= 11 && code <= 15) return code - 10;
  if (code >= 21 && code <= 25) return code - 20;
  return 0;
}

int GameState::computerSeat() const {
  for (int p = 1; p <= seatCount; ++p) {
    if (isComputer(p)) return p;
  }
  return 0;
}

double GameState::optionNumber(int index) const {
  return textValue(options[index]);
}

int displayTimeFactorFrom(const std::string& option) {
  // A pause multiplies this factor; keep it where the product of the largest count cannot
  // overflow, whatever was typed on the options screen.
  const double v = textValue(option);
  const int factor = roundHalfAway(v);
  if (factor < -32768) return -32768;
  if (factor > 32767) return 32767;
  return factor;
}

void initNewGame(GameState& state, const Tables& tables) {
  for (int sq = 1; sq <= kSquares; ++sq) {
    state.deeds[sq].ownerCode = tables.squares[sq].initialCode;
    state.deeds[sq].buildings = 0;
    state.tokenAt[sq].fill(0);
  }
  for (int p = 1; p <= state.seatCount; ++p) state.tokenAt[kGo][p] = p;
  const int startCash = roundHalfAway(state.optionNumber(2));
  for (int p = 1; p <= kSeats; ++p) {
    Player& pl = state.players[p];
    pl.cash = startCash;
    pl.propertyCount = 0;
    pl.position = kGo;
    pl.inJail = 0;
    pl.jailThrows = 0;
    pl.jailCards = 0;
  }
  state.bank.housesLeft = roundHalfAway(state.optionNumber(3));
  state.bank.hotelsLeft = roundHalfAway(state.optionNumber(4));
  state.freeParkingPot = roundHalfAway(state.optionNumber(17));
  state.displayTimeFactor = displayTimeFactorFrom(state.options[27]);
  state.soundOn = 1;
  state.gameSaved = 0;
  state.gameStarted.clear();
  state.currentPlayer = 0;
}

}  // namespace valdo
