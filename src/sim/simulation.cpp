#include "sim/simulation.h"

#include <map>
#include <stdexcept>

#include "core/flow_control.h"
#include "core/game.h"
#include "core/holdings.h"
#include "core/invariants.h"
#include "endgame/net_worth.h"
#include "files/game_file_items.h"
#include "flow/main_loop.h"
#include "flow/saved_game.h"
#include "flow/setup.h"
#include "options/options_screen.h"
#include "sim/sim_machine.h"
#include "views/board_view.h"
#include "views/deed_card.h"
#include "views/game_screen.h"

namespace valdo::sim {
namespace {

// The board, drawn once at the start: the board view reads its cells back to place the tokens.
constexpr int kBoardPage = 1;

// Counts what the summary wants and checks the rules after every turn.
class Watcher final : public GameObserver {
 public:
  Watcher(const SimulationSettings& settings, AnsweringKeyboard& keyboard, GameResult& result)
      : settings_(settings), keyboard_(keyboard), result_(result) {}

  void onLanding(const Game& game) override {
    noteMover(game);
    const int sq = game.state.currentSquare;
    if (sq >= 1 && sq <= kSquares) ++result_.landings[sq];
  }
  void onSendToJail(const Game& game) override {
    noteMover(game);
    ++result_.landings[kJail];
  }

  void onTurnEnd(const Game& game) override {
    ++result_.turns;
    keyboard_.answeredThisTurn = 0;
    if (settings_.checkInvariants) {
      // The mover has settled its debts; seats that paid the drawer of a card settle theirs at
      // the end of their own turns. Only an un-mortgage threshold below the dearest buy-back
      // ($220) lets the computer spend more than it has after settling, until its next move.
      const bool moverSettled = game.state.optionNumber(option::kBuyBackCashThreshold1) >= 220;
      std::vector<std::string> broken = invariantViolations(
          game, InvariantOptions{.debtsSettled = false,
                                 .settledSeat = moverSettled ? seatNamed(game.state, mover_) : 0,
                                 .buildingsOnMarkedOnly = false,
                                 .floors = floors_});
      if (!broken.empty()) {
        for (std::string& line : broken) {
          result_.problems.push_back("after turn " + std::to_string(result_.turns) + ": " + line);
        }
        ruleBroken_ = true;
      }
    }
    mover_.clear();
  }

  // The state checker found a rule broken at the end of a turn.
  bool ruleBroken() const { return ruleBroken_; }

  // The start values as the options left them: the stock and the pot may start below zero.
  void noteStart(const GameState& s) {
    floors_ = {s.bank.housesLeft, s.bank.hotelsLeft, s.freeParkingPot};
  }

  // Nobody is there to see the end-of-game screens, and they would write the high-score file.
  bool showsEndScreens() const override { return false; }

 private:
  // Every turn lands or goes to jail at least once, the first time with the mover current.
  // It is known by its name, which moves with it when a bankruptcy renumbers the seats.
  void noteMover(const Game& game) {
    if (mover_.empty()) mover_ = game.state.current().name;
  }
  static int seatNamed(const GameState& s, const std::string& name) {
    for (int p = 1; p <= s.seatCount; ++p) {
      if (s.players[p].name == name) return p;
    }
    return 0;
  }

  std::string mover_;
  bool ruleBroken_ = false;
  InvariantOptions::Floors floors_;
  const SimulationSettings& settings_;
  AnsweringKeyboard& keyboard_;
  GameResult& result_;
};

// The options are changed on the options screen itself, key by key, so that they mean exactly
// what they mean to players: Enter passes over a field, typing replaces it, Esc leaves and
// applies the start values.
void changeOptions(Game& game, const std::vector<std::pair<int, std::string>>& changes,
                   AnsweringKeyboard& keyboard) {
  if (changes.empty()) return;
  std::map<int, std::string> wanted;
  for (const auto& [index, text] : changes) wanted[index] = text;
  const int last = wanted.rbegin()->first;
  for (int i = 1; i <= last; ++i) {
    if (const auto it = wanted.find(i); it != wanted.end()) {
      for (char c : it->second) keyboard.push(std::string(1, c));
    }
    keyboard.push(std::string(1, kEnter));
  }
  keyboard.push(std::string(1, kEsc));
  editOptions(game);
  if (keyboard.pending() != 0) throw std::logic_error("the options screen left keys unread");
}

// A new game of computer seats, with the run's options.
void setUp(Game& game, const SimulationSettings& settings, AnsweringKeyboard& keyboard) {
  std::vector<std::string> names;
  for (int p = 1; p <= settings.seats; ++p) names.push_back("PC" + std::to_string(p));
  newGameOnScreen(game, names);
  changeOptions(game, settings.options, keyboard);
  // Nobody listens: the sound is off as F9 leaves it, which changes nothing but the sound.
  game.state.soundOn = 0;
}

std::uint64_t splitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

class Digest {
 public:
  void add(std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ = (hash_ ^ static_cast<std::uint8_t>(value >> (8 * i))) * 0x100000001B3ULL;
    }
  }
  void add(const std::string& text) {
    for (char c : text) hash_ = (hash_ ^ static_cast<std::uint8_t>(c)) * 0x100000001B3ULL;
    add(static_cast<std::int64_t>(text.size()));
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

void addState(Digest& d, const GameState& s, long turns) {
  d.add(turns);
  d.add(s.seatCount);
  for (int p = 1; p <= kSeats; ++p) {
    const Player& pl = s.players[p];
    d.add(pl.name);
    for (int v : {pl.cash, pl.position, pl.inJail, pl.jailThrows, pl.jailCards, pl.propertyCount}) {
      d.add(v);
    }
    for (int i = 1; i <= pl.propertyCount && i <= kSquares; ++i) d.add(pl.holdings[i]);
  }
  for (int sq = 1; sq <= kSquares; ++sq) {
    d.add(encodedOwner(s, sq));
    d.add(s.deeds[sq].buildings);
  }
  d.add(s.bank.housesLeft);
  d.add(s.bank.hotelsLeft);
  d.add(s.freeParkingPot);
}

// The final state alone.
std::uint64_t stateDigest(const GameState& s, long turns) {
  Digest d;
  addState(d, s, turns);
  return d.value();
}

// The final state and the pages as drawn, so that a change in either shows.
std::uint64_t pagesDigest(const GameState& s, const Display& display, long turns) {
  Digest d;
  for (int page = 0; page < Display::kPages; ++page) {
    for (const auto& row : display.page(page)) {
      for (const Cell& cell : row) d.add(cell.ch | (cell.attr << 8));
    }
  }
  addState(d, s, turns);
  return d.value();
}

// The seat as first seated, from its name "PCk".
int firstSeatOf(const Player& pl) {
  if (pl.name.size() == 3 && pl.name[2] >= '1' && pl.name[2] <= '5') return pl.name[2] - '0';
  return 0;
}

}  // namespace

void newGameOnScreen(Game& game, const std::vector<std::string>& names) {
  GameState& s = game.state;
  game.screen.setBrightBackgrounds();
  s.colorDisplay = game.machine.display.isColor() ? "Y" : "N";
  s.currentSquare = kGo;
  s.seatCount = static_cast<int>(names.size());
  for (int p = 1; p <= s.seatCount; ++p) s.players[p].name = names[p - 1];
  s.options = game.tables.optionDefaults;
  initNewGame(s, game.tables);
  if (s.colorDisplay == "Y") {
    drawBoardPage(game);
    drawOptionsPage(game);
  } else {
    applyMonochrome(game.tables);
  }
  // The frame blanks the card, so it is drawn afresh.
  drawGameScreenFrame(game);
  s.shownDeedSquare = 0;
  showDeedCard(game);
}

int leadingSeat(const Game& game) {
  const GameState& s = game.state;
  int best = 1;
  for (int p = 2; p <= s.seatCount; ++p) {
    if (netWorth(game, p) > netWorth(game, best)) best = p;
  }
  return best;
}

std::uint64_t gameSeed(std::uint64_t seed, long index) {
  return splitMix(seed ^ splitMix(static_cast<std::uint64_t>(index)));
}

std::string optionTextProblem(const std::string& text) {
  if (text.empty()) return "is empty (the options screen never leaves a field empty)";
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
      return "has a character that is not printable ASCII";
    }
  }
  switch (textItemFault(text)) {
    case TextItemFault::comma:
      return "has a comma";
    case TextItemFault::leadingQuote:
      return "starts with a double quote";
    case TextItemFault::lineEnd:  // a control character, refused above
    case TextItemFault::none:
      break;
  }
  return {};
}

std::array<std::string, kOptions + 1> optionsOfRun(const SimulationSettings& settings) {
  SimMachine vm(0);
  Machine machine = vm.machine();
  Game game(machine);
  setUp(game, settings, vm.keyboard);
  return game.state.options.texts();
}

struct Simulator::Parts {
  SimMachine vm{0};
  Machine machine = vm.machine();
  Game game{machine};
};

Simulator::Simulator() : parts_(std::make_unique<Parts>()) {}
Simulator::~Simulator() = default;

GameResult Simulator::play(const SimulationSettings& settings, long index,
                           const std::atomic<bool>* stop) {
  SimMachine& vm = parts_->vm;
  Game& game = parts_->game;
  // Everything a game changes, made new; the tables are never changed on a colour display.
  vm.display = settings.fullScreens ? Display(true) : Display(true, Display::KeepOnly{kBoardPage});
  vm.keyboard.reset();
  vm.random.seed(gameSeed(settings.seed, index));
  game.state = GameState{};
  game.screen.clearLastKey();
  game.highScores = {};
  game.enteredPlace.reset();
  // Nobody sits at the table to open the table page.
  game.screen.feed().keep(0);

  GameResult result;
  result.index = index;
  Watcher watcher(settings, vm.keyboard, result);
  setUp(game, settings, vm.keyboard);
  watcher.noteStart(game.state);
  game.observer = &watcher;
  try {
    // The idle loop with nobody at the keys: every pass is a turn of a computer seat.
    beginPlay(game);
    for (;;) {
      idlePass(game);
      if (watcher.ruleBroken()) {
        result.end = GameEnd::broken;
        break;
      }
      if (result.turns >= settings.maxTurns) {
        result.end = GameEnd::turnLimit;
        break;
      }
      if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
        result.end = GameEnd::stopped;
        break;
      }
    }
  } catch (const GameEnds& end) {
    result.end = GameEnd::rules;
    // A debt that the last two seats cannot settle opens the end-of-game dialogue, drawn as
    // the game leaves it; nobody answers it.
    if (end.next == GameEnds::Next::saveDialogue) {
      vm.keyboard.close();
      try {
        endGameDialogue(game);
      } catch (const NobodyAnswers&) {
      }
    }
  } catch (const StuckAsking& stuck) {
    result.end = GameEnd::stuck;
    result.problems.push_back("after turn " + std::to_string(result.turns) + ": asked " +
                              std::to_string(stuck.questions) +
                              " questions in one turn, every one answered N");
  }
  game.observer = nullptr;
  result.answered = vm.keyboard.answered;

  const GameState& s = game.state;
  const int best = leadingSeat(game);
  result.winner = firstSeatOf(s.players[best]);
  result.winningNetWorth = netWorth(game, best);
  for (int p = 1; p <= s.seatCount; ++p) {
    const int first = firstSeatOf(s.players[p]);
    if (first >= 1 && first <= kMaxSeats) result.netWorths[first] = netWorth(game, p);
  }
  result.checksum = stateDigest(s, result.turns);
  if (settings.fullScreens) result.pagesChecksum = pagesDigest(s, vm.display, result.turns);
  return result;
}

GameResult simulateGame(const SimulationSettings& settings, long index) {
  Simulator simulator;
  return simulator.play(settings, index);
}

}  // namespace valdo::sim
