/*
 * Turns stored codes and option texts into the values the rules work with, and sets up a new game.
 * Each option text is parsed when it is stored, and initNewGame draws on those cached numbers, so
 * the options and the seat count have to be in place before it runs.
 */
#include "core/game_state.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "console/basic_number.h"

namespace valdo {

int GameState::ownerOf(int square) const {
  // A code is the seat plus 0, 10 or 20, so 3, 13 and 23 all give seat 3. Codes between those
  // ranges, such as 7 or 16, belong to no seat and give 0.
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

int limitedAmount(long long amount) {
  return static_cast<int>(std::clamp<long long>(amount, -kLargestAmount, kLargestAmount));
}

OptionSet::OptionSet() {
  for (int i = 0; i <= kOptions; ++i) parse(i);
}

OptionSet::OptionSet(const Texts& texts) : texts_(texts) {
  for (int i = 0; i <= kOptions; ++i) parse(i);
}

void OptionSet::set(int index, std::string text) {
  texts_[index] = std::move(text);
  parse(index);
}

void OptionSet::parse(int index) {
  const double v = textValue(texts_[index]);
  // v == v fails only for NaN, which clamp would let through; it becomes 0 here. A value of 40000
  // stays 40000 as the number, while the integer below stops at 32767.
  numbers_[index] = v == v ? std::clamp(v, -kLargestOptionNumber, kLargestOptionNumber) : 0;
  integers_[index] =
      std::clamp(roundHalfAway(numbers_[index]), kSmallestOptionInteger, kLargestOptionInteger);
}

int displayTimeFactorFrom(const std::string& option) {
  // A pause multiplies this factor; keep it where the product of the largest count cannot
  // overflow, whatever was typed on the options screen.
  const int factor = roundHalfAway(textValue(option));
  return std::clamp(factor, kSmallestOptionInteger, kLargestOptionInteger);
}

void initNewGame(GameState& state, const Tables& tables) {
  for (int sq = 1; sq <= kSquares; ++sq) {
    state.deeds[sq].ownerCode = tables.squares[sq].initialCode;
    state.deeds[sq].buildings = 0;
    state.tokenAt[sq].fill(0);
  }
  // Only seats in play get a token on GO, while the loop below resets all five player records.
  for (int p = 1; p <= state.seatCount; ++p) state.tokenAt[kGo][p] = p;
  const int startCash = state.optionInteger(option::kStartCash);
  for (int p = 1; p <= kSeats; ++p) {
    Player& pl = state.players[p];
    pl.cash = startCash;
    pl.propertyCount = 0;
    pl.position = kGo;
    pl.inJail = 0;
    pl.jailThrows = 0;
    pl.jailCards = 0;
  }
  state.bank.housesLeft = state.optionInteger(option::kStartHouses);
  state.bank.hotelsLeft = state.optionInteger(option::kStartHotels);
  state.freeParkingPot = state.optionInteger(option::kFreeParkingRefill);
  state.displayTimeFactor = displayTimeFactorFrom(state.options[option::kDisplayTimeFactor]);
  state.soundOn = 1;
  state.gameSaved = 0;
  state.gameStarted.clear();
  state.currentPlayer = 0;
}

}  // namespace valdo
