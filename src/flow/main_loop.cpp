#include "flow/main_loop.h"

#include <algorithm>

#include "commands/buy_back.h"
#include "commands/buy_buildings.h"
#include "commands/trade.h"
#include "computer/follow_up.h"
#include "core/flow_control.h"
#include "core/game.h"
#include "debt/raise_cash.h"
#include "endgame/end_of_game.h"
#include "endgame/net_worth.h"
#include "flow/saved_game.h"
#include "options/options_screen.h"
#include "seats/players.h"
#include "turn/dice.h"
#include "views/board_view.h"
#include "views/table_page.h"

namespace valdo {
namespace {

// The commands that work both in the idle loop and at the end-of-turn prompt. False when the
// key is none of them.
bool sharedCommand(Game& game, int code) {
  const GameState& s = game.state;
  // The computer makes its own decisions: nobody trades or buys back from its seat.
  if ((code == kF5 || code == kF6) && s.isComputer(s.currentPlayer)) {
    game.screen.beep();
    return true;
  }
  switch (code) {
    case kF5:
      tradeProperties(game);
      return true;
    case kCtrlF1:
      editOptions(game);
      return true;
    case kF6:
      buyBackMortgage(game);
      return true;
    case kF7:
      if (game.state.colorDisplay == "Y") showBoardView(game);
      return true;
    case kF8: {
      SeatWorths worth{};
      for (int p = 1; p <= s.seatCount; ++p) worth[p] = netWorth(game, p);
      showTablePage(game, worth);
      return true;
    }
    default:
      return false;
  }
}

// The idle loop drew one random number per pass while it spun. A real terminal sleeps instead,
// so every millisecond it slept stands for one pass: the dice still depend on how long the
// players take. The cap keeps a long wait cheap.
constexpr int kMaxMadeUpPasses = 1000;

// In the idle loop and at the end-of-turn prompt the listed seat's keys count, but the options
// and the end of the game stay with whoever runs it.
const Awaited kListedSeatsCommand{Awaited::kListed, {kCtrlF1, kF10}};

}  // namespace

void startPlay(Game& game, int seatToMove) {
  // From here on a seat's questions are its own.
  game.screen.await(Awaited{Awaited::kListed, {}});
  beginPlay(game, seatToMove);
  idleLoop(game);
}

void beginPlay(Game& game, int seatToMove) {
  game.state.currentPlayer = seatToMove - 1;
  advanceToNextPlayer(game);
}

void idlePass(Game& game) {
  GameState& s = game.state;
  std::string key;
  {
    Screen::Awaiting command(game.screen, kListedSeatsCommand);
    key = game.screen.pollKey();
  }
  game.random();
  int code = 0;
  if (s.isComputer(s.currentPlayer) && s.holdAutoRoll != 1) {
    code = kF3;
  } else if (key.empty()) {
    game.screen.present();
    const int waited = std::min(game.machine.keyboard.waitForInput(), kMaxMadeUpPasses);
    for (int i = 0; i < waited; ++i) game.random();
    return;
  } else {
    code = keyCode(key);
  }
  game.screen.clearLastKey();
  switch (code) {
    case kF1:
      advanceToNextPlayer(game);
      s.holdAutoRoll = 1;
      break;
    case kF3:
      s.holdAutoRoll = 0;
      playOneTurn(game);
      break;
    case kF4:
      // The computer raises its own cash when it must.
      if (s.isComputer(s.currentPlayer)) {
        game.screen.beep();
        break;
      }
      raiseCash(game, RaiseMode::voluntary);
      break;
    case kF2:
      // Houses are bought after the throw, at the end-of-turn prompt.
      game.screen.beep();
      break;
    case kF9:
      s.soundOn = s.soundOn == 1 ? 0 : 1;
      break;
    case kF10:
      endGameDialogue(game);
      break;
    default:
      sharedCommand(game, code);
      break;
  }
}

void idleLoop(Game& game) {
  auto next = GameEnds::Next::resumePlay;
  for (;;) {
    try {
      if (next == GameEnds::Next::saveDialogue) endGameDialogue(game);
      for (;;) idlePass(game);
    } catch (const GameEnds& end) {
      next = end.next;
    }
    if (next == GameEnds::Next::leaveProgram) return;
    if (next == GameEnds::Next::resumePlay) {
      game.screen.clearMessageArea();
      turnGreeting(game);
    }
  }
}

void playOneTurn(Game& game) {
  // The throw, the move and the landing (turn/), ending with endTurn.
  playTurn(game);
  finishTurn(game);
}

void finishTurn(Game& game) {
  GameState& s = game.state;
  // The debt the move ran up (debt/): a debt nobody can pay ends the game here.
  settleDebt(game);
  if (s.isComputer(s.currentPlayer)) {
    computerFollowUp(game);
  } else {
    endOfTurnPrompt(game);
  }
  passTurn(game);
  if (game.observer != nullptr) game.observer->onTurnEnd(game);
}

void endOfTurnPrompt(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  for (;;) {
    scr.setColor(color::kWhite, color::kBlack);
    scr.printMessage(kMessageTop + 5, game.text(text::kPressAnyKey));
    if (s.soundOn == 1) scr.beep();
    std::string key;
    {
      Screen::Awaiting command(scr, kListedSeatsCommand);
      key = scr.waitKey();
    }
    switch (keyCode(key)) {
      case kF2:
        buyBuildings(game);
        break;
      case kF4:
        // Selling and mortgaging is for the idle loop, before the throw.
        scr.beep();
        break;
      default:
        sharedCommand(game, keyCode(key));
        break;
    }
    scr.clearLastKey();
    if (key.size() != 2) break;
  }
}

void passTurn(Game& game) {
  GameState& s = game.state;
  s.currentPlayer = s.lastMover;
  s.currentSquare = s.lastSquare;
  game.screen.clearMessageArea();
  if (s.leftJailByDoubles == 1) {
    s.leftJailByDoubles = 0;
    advanceToNextPlayer(game);
  } else if (s.die1 != s.die2) {
    advanceToNextPlayer(game);
  }
  turnGreeting(game);
}

void turnGreeting(Game& game) {
  GameState& s = game.state;
  const bool computer = s.isComputer(s.currentPlayer);
  if (!computer && s.soundOn == 1) game.screen.beep();
  game.screen.printMessage(kMessageTop, "OK");
  if (computer) game.screen.pause(1000);
}

}  // namespace valdo
