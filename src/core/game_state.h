#pragma once
// The complete mutable state of one game. Arrays are indexed from 1 as the game counts seats
// (1..5) and squares (1..40); index 0 is unused.
#include <array>
#include <string>

#include "core/tables.h"

namespace valdo {

constexpr int kSeats = 5;
constexpr int kJail = 10;
constexpr int kGo = 40;

// The most money, or count of buildings, that any amount of the game may reach either way.
// Every sum of money is limited to it, the saved game holds it, and twice it still fits an int,
// so no single payment can wrap.
inline constexpr int kLargestAmount = 99'999'999;
// The range of the game's whole numbers: start values, counts and factors read from options.
inline constexpr int kSmallestOptionInteger = -32768;
inline constexpr int kLargestOptionInteger = 32767;
// Options used as fractions or thresholds are read no further out than this: far beyond any
// amount of money the game can hold, so every comparison comes out as with the typed value.
inline constexpr double kLargestOptionNumber = 1e9;

// `amount` limited to what the game holds.
int limitedAmount(long long amount);
// Adds `amount` (negative to take it away) to a sum of money, limited to what the game holds.
inline void addMoney(int& money, long long amount) {
  money = limitedAmount(money + amount);
}

struct Player {
  std::string name = "     ";
  int cash = 0;
  int position = kGo;
  int inJail = 0;
  int jailThrows = 0;
  int jailCards = 0;
  int propertyCount = 0;
  std::array<int, kSquares + 1> holdings{};  // slots 1..propertyCount
};

struct Deed {
  int ownerCode = 0;
  int buildings = 0;  // 0..4 houses, 5 = a hotel
};

struct Bank {
  int housesLeft = 0;
  int hotelsLeft = 0;
};

// The game's options: each text as typed (the saved game and the options screen keep it so)
// and the number it reads as, worked out once when the text is set rather than at every use.
class OptionSet {
 public:
  using Texts = std::array<std::string, kOptions + 1>;

  OptionSet();
  // All the texts at once (the defaults, a run's options): `s.options = tables.optionDefaults`.
  OptionSet(const Texts& texts);

  void set(int index, std::string text);
  const std::string& operator[](int index) const { return texts_[index]; }
  const Texts& texts() const { return texts_; }

  // The text read as a decimal number (never beyond kLargestOptionNumber either way).
  double number(int index) const { return numbers_[index]; }
  // The same rounded (halves away from zero) to within the game's integers.
  int integer(int index) const { return integers_[index]; }

  bool operator==(const OptionSet& other) const { return texts_ == other.texts_; }

 private:
  void parse(int index);

  Texts texts_;
  std::array<double, kOptions + 1> numbers_{};
  std::array<int, kOptions + 1> integers_{};
};

struct GameState {
  std::array<Player, kSeats + 1> players;
  std::array<Deed, kSquares + 1> deeds;
  std::array<std::array<int, kSeats + 1>, kSquares + 1> tokenAt{};
  Bank bank;
  int freeParkingPot = 0;
  OptionSet options;

  // The running program.
  int seatCount = 0;
  int currentPlayer = 0;
  std::string colorDisplay = "Y";
  int soundOn = 1;
  std::string gameStarted;
  int displayTimeFactor = 2;
  int gameSaved = 0;
  int holdAutoRoll = 0;
  int listedPlayer = 1;
  // The name the listing was drawn for: a seat that moved down after a bankruptcy has another.
  std::string listedName;
  int listingDirty = 0;
  int shownDeedSquare = 0;

  // The current turn (never saved).
  int currentSquare = kGo;
  int die1 = 0;
  // Never 0: a die1 of 0 (a seat sent to jail, a failed throw from jail) must always differ
  // from die2, or the turn would not pass after a resumed game's first jail throw.
  int die2 = 1;
  int diceTotal = 0;
  int doublesCount = 0;
  int lastThrower = 0;
  int leftJailByDoubles = 0;
  int lastMover = 0;
  int lastSquare = 0;
  std::string decision;
  int thrownDie1 = 1;
  int thrownDie2 = 1;
  int doubleRentMark = 0;
  int tenfoldRentMark = 0;
  std::string gameOverFlag;

  Player& player(int seat) { return players[seat]; }
  const Player& player(int seat) const { return players[seat]; }
  Player& current() { return players[currentPlayer]; }
  const Player& current() const { return players[currentPlayer]; }

  // The computer plays every seat whose name starts with "PC". Asked many times a turn, so
  // it looks at the two characters themselves rather than comparing strings.
  bool isComputer(int seat) const {
    if (seat < 1 || seat > kSeats) return false;
    const std::string& name = players[seat].name;
    return name.size() >= 2 && name[0] == 'P' && name[1] == 'C';
  }
  // The seat owning a property square (from its ownerCode), 0 when unowned.
  int ownerOf(int square) const;
  bool isMortgaged(int square) const { return deeds[square].ownerCode > 20; }
  bool hasGroupMark(int square) const {
    return deeds[square].ownerCode >= 11 && deeds[square].ownerCode <= 15;
  }
  // The computer's seat, 0 when the computer does not play.
  int computerSeat() const;

  // An option read as a decimal number (never beyond kLargestOptionNumber either way), or
  // compared as a flag.
  double optionNumber(int index) const { return options.number(index); }
  // An option read as a whole number (halves away from zero) within the game's integers.
  int optionInteger(int index) const { return options.integer(index); }
  bool optionIs(int index, std::string_view text) const { return options[index] == text; }
};

// A new game as set up before the names are known: ownership from the tables, start values
// from the options, every seat at GO with the start cash.
void initNewGame(GameState& state, const Tables& tables);

// Option 27 read as a number and rounded, limited to what a pause count can hold.
int displayTimeFactorFrom(const std::string& option);

}  // namespace valdo
