#include "sim/monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>

#include "console/basic_number.h"
#include "core/flow_control.h"
#include "core/game.h"
#include "core/invariants.h"
#include "flow/main_loop.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "sim/sim_machine.h"
#include "sim/simulation.h"
#include "support/game_files.h"

namespace valdo::test {
namespace {

// The budget of keys is spent.
struct MonkeyDone {};
// Something went wrong; the runner adds what the screen showed.
struct MonkeyProblem {
  std::string what;
};

// The game's dice, counting the draws since a key was last handed out: the idle loop draws
// one per pass, so a loop that never asks for a key again shows here.
class CountingRandom final : public Random {
 public:
  explicit CountingRandom(long limit) : limit_(limit) {}
  double next() override {
    if (++sinceKey > limit_) {
      throw MonkeyProblem{"the game went on drawing random numbers without taking a key"};
    }
    return inner_.next();
  }
  void seed(std::uint64_t seed) override { inner_.seed(seed); }
  long sinceKey = 0;

 private:
  long limit_;
  FastRandom inner_;
};

std::string keyName(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    const int code = static_cast<unsigned char>(key[1]);
    if (code >= 59 && code <= 68) return "F" + std::to_string(code - 58);
    if (code == 94) return "Ctrl+F1";
    return "ext" + std::to_string(code);
  }
  const unsigned char c = static_cast<unsigned char>(key[0]);
  if (c == 13) return "Enter";
  if (c == 27) return "Esc";
  if (c == 8) return "Backspace";
  if (c < 32 || c > 126) return "chr" + std::to_string(c);
  return key;
}

// Random keys: a mix that gets into every dialogue and out of it again.
class MonkeyKeyboard final : public Keyboard {
 public:
  MonkeyKeyboard(std::uint64_t seed, long budget) : keysLeft(budget), random_(seed) {}

  std::string poll(Reading /*reading*/) override {
    if (queue_.empty()) return {};
    if (beforeKey) beforeKey();
    std::string key = std::move(queue_.front());
    queue_.pop_front();
    recent_.push_back(key);
    if (recent_.size() > 40) recent_.pop_front();
    ++handedOut;
    return key;
  }

  int waitForInput() override {
    if (!queue_.empty()) return 0;
    if (keysLeft <= 0) throw MonkeyDone{};
    if (++keysSinceTurn > keysWithoutTurn) {
      throw MonkeyProblem{"the game took " + std::to_string(keysSinceTurn - 1) +
                          " keys without a turn ending"};
    }
    addKeys();
    return 0;
  }

  std::string nextKeyName() const { return queue_.empty() ? "" : keyName(queue_.front()); }
  std::string recentKeys() const {
    std::string out;
    for (const std::string& k : recent_) out += keyName(k) + " ";
    return out;
  }

  std::function<void()> beforeKey;
  long keysLeft;
  long keysSinceTurn = 0;
  long keysWithoutTurn = 4000;
  long handedOut = 0;

 private:
  int below(int n) { return static_cast<int>(random_.nextBits() % static_cast<unsigned>(n)); }
  void push(std::string key) {
    queue_.push_back(std::move(key));
    --keysLeft;
  }
  void pushChar(char c) { push(std::string(1, c)); }
  char anyOf(std::string_view chars) { return chars[below(static_cast<int>(chars.size()))]; }

  void addKeys() {
    static constexpr std::string_view kLineChars = "0123456789012345ABCXYZabcnNyY,, -.";
    static constexpr int kFunctionKeys[] = {59, 60, 62, 63, 64, 65, 66, 67, 94};
    static constexpr int kCursorKeys[] = {71, 72, 73, 75, 77, 79, 80, 81, 82, 83};
    const int pick = below(1000);
    if (pick < 130) {
      pushChar(anyOf("YNyn"));
    } else if (pick < 210) {
      push(extendedKey(61));  // F3
    } else if (pick < 310) {
      pushChar(kEnter);
    } else if (pick < 370) {
      pushChar(kEsc);
    } else if (pick < 520) {
      push(extendedKey(kFunctionKeys[below(9)]));
    } else if (pick < 523) {
      push(extendedKey(68));  // F10: the end of the game, now and then
    } else if (pick < 600) {
      pushChar(static_cast<char>('0' + below(10)));
    } else if (pick < 680) {
      pushChar(anyOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    } else if (pick < 720) {
      push(extendedKey(kCursorKeys[below(10)]));
    } else if (pick < 750) {
      pushChar(kBackspace);
    } else if (pick < 770) {
      pushChar(',');
    } else if (pick < 790) {
      pushChar(' ');
    } else if (pick < 960) {
      // A typed line: digits, letters, commas or nothing at all, then Enter.
      const int length = below(3) == 0 ? 0 : 1 + below(7);
      for (int i = 0; i < length; ++i) pushChar(anyOf(kLineChars));
      pushChar(kEnter);
    } else if (pick < 980) {
      pushChar(static_cast<char>(1 + below(255)));  // any character the keyboard can give
    } else {
      push(extendedKey(1 + below(255)));  // any extended key
    }
  }

  FastRandom random_;
  std::deque<std::string> queue_;
  std::deque<std::string> recent_;
};

void throwIfBroken(const Game& game, InvariantOptions options, const std::string& when) {
  const auto broken = invariantViolations(game, options);
  if (broken.empty()) return;
  std::string what = "a rule broken " + when + ":";
  for (const std::string& line : broken) what += "\n    " + line;
  throw MonkeyProblem{what};
}

// Counts the turns and checks the state whole at the end of each: the marks are right again.
// Cash may still be below zero: seats that paid the drawer of a card settle at the end of their
// own turns, and options typed on the options screen can let the computer's buy-back spend
// more than it has, which its next move settles.
class TurnWatch final : public GameObserver {
 public:
  TurnWatch(MonkeyKeyboard& keyboard, long& turns) : keyboard_(keyboard), turns_(turns) {}
  void onTurnEnd(const Game& game) override {
    ++turns_;
    keyboard_.keysSinceTurn = 0;
    throwIfBroken(
        game,
        InvariantOptions{.debtsSettled = false, .buildingsOnMarkedOnly = false, .floors = floors},
        "at the end of a turn");
  }

  // The lowest stock and pot the options have allowed so far: the options screen sets the
  // start values before the first throw, and the pot is refilled from an option at any time.
  // Every change of an option is made at a key, so following them at every key is enough.
  void followOptions(const GameState& s) {
    if (s.gameStarted != "Y") {
      floors.housesLeft = std::min(floors.housesLeft, s.bank.housesLeft);
      floors.hotelsLeft = std::min(floors.hotelsLeft, s.bank.hotelsLeft);
      floors.freeParkingPot = std::min(floors.freeParkingPot, s.freeParkingPot);
    }
    floors.freeParkingPot = std::min(floors.freeParkingPot, roundHalfAway(s.optionNumber(17)));
  }
  InvariantOptions::Floors floors{};

 private:
  MonkeyKeyboard& keyboard_;
  long& turns_;
};

std::string messageArea(const Display& display) {
  std::string out;
  for (int r = 17; r <= 23; ++r) {
    std::string row;
    for (int c = 1; c <= 39; ++c)
      row += static_cast<char>(display.cell(display.activePage(), r, c).ch);
    row.erase(row.find_last_not_of(' ') + 1);
    if (!row.empty()) out += "    |" + utf8FromCp437(row) + "\n";
  }
  return out;
}

std::string where(const GameState& s) {
  std::string out = "currentSquare " + std::to_string(s.currentSquare) + ", lastSquare " +
                    std::to_string(s.lastSquare) + ", positions";
  for (int p = 1; p <= s.seatCount; ++p) out += " " + std::to_string(s.players[p].position);
  return out;
}

}  // namespace

MonkeyOutcome playMonkeyGame(const MonkeySettings& settings) {
  MonkeyOutcome out;
  const TempFolder folder;
  const std::filesystem::path& dir = folder.path();
  std::vector<std::string> names;
  for (const std::string& n : settings.seats) {
    names.push_back(n == "PC" ? n : (n + "     ").substr(0, 5));
  }

  long keysLeft = settings.keys;
  for (long round = 0; keysLeft > 0; ++round) {
    Display display(settings.color);
    MonkeyKeyboard keyboard(settings.seed * 1000 + static_cast<std::uint64_t>(round), keysLeft);
    keyboard.keysWithoutTurn = settings.keysWithoutTurn;
    sim::SilentSpeaker speaker;
    sim::TimelessClock clock;
    CountingRandom random(settings.drawsWithoutKey);
    random.seed(settings.seed + static_cast<std::uint64_t>(round));
    sim::NoPresenter presenter;
    Machine machine{display, keyboard, speaker, clock, random, presenter};
    Game game(machine);
    game.dir = dir.string();
    sim::newGameOnScreen(game, names);
    TurnWatch watch(keyboard, out.turns);
    game.observer = &watch;
    // A key may be asked for in the middle of an operation: a debt may be open, the marks wait
    // for the analysis at the end of a sale or mortgage, and the current seat may be mid-move.
    // Everything else holds at every key.
    // VALDO_MONKEY_TRACE=1 shows every key with the cash and the message area, to follow a
    // failing game.
    const bool trace = std::getenv("VALDO_MONKEY_TRACE") != nullptr;
    keyboard.beforeKey = [&game, &random, &keyboard, &display, &watch, trace] {
      random.sinceKey = 0;
      watch.followOptions(game.state);
      if (trace) {
        std::string cash;
        for (int p = 1; p <= game.state.seatCount; ++p) {
          cash += " " + std::to_string(game.state.players[p].cash);
        }
        std::fprintf(stderr, "key %s, seat %d, square %d, cash%s\n%s",
                     keyboard.nextKeyName().c_str(), game.state.currentPlayer,
                     game.state.currentSquare, cash.c_str(), messageArea(display).c_str());
      }
      throwIfBroken(game,
                    InvariantOptions{.marksAnalyzed = false,
                                     .debtsSettled = false,
                                     .buildingsOnMarkedOnly = false,
                                     .seatMidTurn = game.state.currentPlayer,
                                     .floors = watch.floors},
                    "when the game took a key");
    };

    bool stop = false;
    try {
      startPlay(game);
      ++out.gamesEnded;
    } catch (const MonkeyDone&) {
      stop = true;
    } catch (const MonkeyProblem& problem) {
      out.problems.push_back(
          problem.what + "\n  seats " + std::to_string(game.state.seatCount) + ", current " +
          std::to_string(game.state.currentPlayer) + ", seed " + std::to_string(settings.seed) +
          ", round " + std::to_string(round) + "\n  " + where(game.state) +
          "\n  last keys: " + keyboard.recentKeys() + "\n  message area:\n" + messageArea(display));
      stop = true;
    }
    game.observer = nullptr;
    out.keys += keyboard.handedOut;
    keysLeft = keyboard.keysLeft;
    if (stop) break;
  }
  return out;
}

}  // namespace valdo::test
