#include "debt/raise_cash.h"

#include <string>

#include "core/flow_control.h"
#include "core/game.h"
#include "core/groups.h"
#include "debt/bankruptcy.h"
#include "debt/computer_raise_cash.h"
#include "debt/sell_mortgage.h"
#include "endgame/end_of_game.h"
#include "endgame/net_worth.h"
#include "seats/players.h"
#include "views/deed_card.h"

namespace valdo {
namespace {

enum class Step {
  pause,          // let the last message be read
  chooseMode,     // debt, first voluntary dialogue, or "mortgage more?"
  checkDebt,      // paid, or nothing left to raise it with
  raise,          // the computer's procedure or the human's dialogue
  afterMortgage,  // back for more in voluntary mode, done in debt mode
  finish,
};

// "DO YOU WISH TO MORTGAGE MORE..." until the answer is Y or N.
bool wantsToMortgageMore(Game& game) {
  Screen& scr = game.screen;
  return scr.askYesNo(
      [&] { scr.printMessage(kMessageTop, "DO YOU WISH TO MORTGAGE MORE..."); },
      {.afterKey = [&] { scr.printMessage(kMessageTop, std::string(kMessageWidth, ' ')); },
       .afterOther = {}});
}

bool everythingMortgaged(const GameState& s, const Player& pl) {
  for (int i = 1; i <= pl.propertyCount; ++i) {
    if (!s.isMortgaged(pl.holdings[i])) return false;
  }
  return true;
}

}  // namespace

void raiseCash(Game& game, RaiseMode mode) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  // Where the command stands: a debt, the first voluntary dialogue (which starts at once), or
  // a later one (which is offered first).
  enum class Stage { debt, firstDialogue, laterDialogue };
  Stage stage = mode == RaiseMode::voluntary ? Stage::firstDialogue : Stage::debt;

  s.lastSquare = s.currentSquare;
  const int worth = netWorth(game, s.currentPlayer);

  // Asset check: buildings count here at their full cost, although they fetch only half, so
  // a seat that passes may still end bankrupt.
  Step step = Step::pause;
  if (worth < 1) {
    // What could not be paid (the rent, tax or card, with its amount) stays up before the
    // bankruptcy lines or the end of the game take its place.
    if (stage == Stage::debt) scr.pause(2000);
    if (s.seatCount > 2) {
      declareBankrupt(game, s.currentPlayer);
      step = Step::finish;
    } else {
      // Nothing is sold and the cash stays as it is; the caller ends the game. (Assigned as a
      // character: GCC 12 warns falsely about assigning the literal here.)
      s.gameOverFlag.assign(1, 'Y');
      return;
    }
  }

  for (;;) {
    const int p = s.currentPlayer;
    Player& pl = s.players[p];
    switch (step) {
      case Step::pause:
        scr.pause(2000);
        step = Step::chooseMode;
        break;

      case Step::chooseMode:
        scr.clearMessageArea();
        if (stage == Stage::debt) {
          step = Step::checkDebt;
        } else if (stage == Stage::firstDialogue) {
          stage = Stage::laterDialogue;
          step = Step::raise;
        } else if (wantsToMortgageMore(game)) {
          step = Step::raise;
        } else {
          step = Step::finish;
        }
        break;

      case Step::checkDebt:
        if (pl.cash >= 0) {
          step = Step::finish;
        } else if (everythingMortgaged(s, pl)) {
          if (s.seatCount < 3) {
            // The turn that ran up the debt is abandoned for the end-of-game dialogue.
            endTheGame(GameEnds::Next::saveDialogue);
          }
          declareBankrupt(game, p);
          step = Step::finish;
        } else {
          step = Step::raise;
        }
        break;

      case Step::raise:
        if (s.isComputer(p)) {
          computerRaiseCash(game, p);
          if (pl.cash < 0) {
            declareBankrupt(game, p);
            step = Step::finish;
          } else {
            step = Step::afterMortgage;
          }
          break;
        }
        if (stage == Stage::debt) {
          scr.printMessage(kMessageTop, "YOU ARE REQUIRED TO SELL OR");
          scr.printMessage(kMessageTop + 1, "MORTGAGE UNTIL YOU HAVE SATISFIED");
          scr.locate(kMessageTop + 2, 1);
          scr.printUsing("YOUR DEBT OF $$######", pl.cash);
        }
        switch (sellOrMortgageDialogue(game)) {
          case DialogueOutcome::cancelled:
          case DialogueOutcome::sold:
            step = Step::chooseMode;
            break;
          case DialogueOutcome::refused:
            // The refusal stays up for the pause.
            step = Step::pause;
            break;
          case DialogueOutcome::mortgaged:
            step = Step::afterMortgage;
            break;
        }
        break;

      case Step::afterMortgage:
        if (stage != Stage::debt) {
          selectPlayer(game, p);
          step = Step::pause;
        } else {
          step = Step::finish;
        }
        break;

      case Step::finish:
        stage = Stage::debt;
        s.currentSquare = s.lastSquare;
        analyzeGroups(game);
        showDeedCard(game);
        // After a bankruptcy of the last seat this wraps round to seat 1.
        selectPlayer(game, s.currentPlayer);
        scr.clearMessageArea();
        // The seat now current may owe money too.
        if (s.current().cash >= 0) return;
        step = Step::checkDebt;
        break;
    }
  }
}

void settleDebt(Game& game) {
  if (game.state.current().cash >= 0) return;
  raiseCash(game, RaiseMode::debt);
  if (game.state.gameOverFlag == "Y") gameOver(game);
}

}  // namespace valdo
