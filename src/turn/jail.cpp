// A seat in jail: the card and the fine before the throw, and what a throw from jail does.
#include "turn/jail.h"

#include "core/game.h"
#include "turn/land.h"

namespace valdo {
namespace {

// A human's yes or no, asked again after a beep until it is one of them.
std::string askYesNo(Game& game, const char* firstLine, const char* secondLine) {
  Screen& scr = game.screen;
  const bool yes = scr.askYesNo([&] {
    scr.locate(kMessageTop, 1);
    scr.printLine(firstLine);
    scr.print(secondLine);
  });
  return yes ? "Y" : "N";
}

// The fine lies on Free Parking until someone stops there.
void payFine(GameState& s) {
  addMoney(s.current().cash, -50);
  addMoney(s.freeParkingPot, 50);
}

}  // namespace

void offerJailRelease(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int p = s.currentPlayer;
  Player& pl = s.players[p];

  if (pl.jailCards >= 1) {
    if (s.isComputer(p)) {
      if (wantsToLeaveJail(game)) {
        scr.printLine("I'LL USE MY GET OUT OF JAIL CARD");
        s.decision = "Y";
      } else {
        s.decision = "N";
      }
      scr.pause(1800);
    } else {
      s.decision = askYesNo(game, "DO YOU WISH TO USE YOUR", "GET OUT OF JAIL FREE CARD..");
    }
    scr.clearMessageArea();
    if (s.decision == "Y") {
      --pl.jailCards;
      pl.inJail = 0;
      return;
    }
  }

  if (s.isComputer(p)) {
    if (wantsToLeaveJail(game)) {
      scr.printLine("I'LL PAY $50 AND GET OUT OF JAIL");
      s.decision = "Y";
    } else {
      s.decision = "N";
    }
    scr.pause(1800);
  } else {
    s.decision = askYesNo(game, "DO YOU WISH TO PAY THE $50 FINE", "TO GET OUT OF JAIL...");
  }
  scr.clearMessageArea();
  if (s.decision == "Y") {
    pl.inJail = 0;
    // Paid even without the cash; the end of the turn settles the debt.
    payFine(s);
  }
}

bool wantsToLeaveJail(Game& game) {
  GameState& s = game.state;
  // Early in the game (fewer than its share of the 28 deeds, little built yet) the computer
  // wants to be out buying; later it sits in jail, safe from rents, throwing for doubles. The
  // number is drawn whatever the other two say, so every decision draws exactly one.
  const bool fewDeeds = s.current().propertyCount < 28.0 / s.seatCount;
  const bool fewBuilt = s.bank.housesLeft > 16;
  const bool chance = game.random() < 0.9;
  return fewDeeds && fewBuilt && chance;
}

bool jailThrowRule(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int p = s.currentPlayer;
  Player& pl = s.players[p];

  if (s.thrownDie1 == s.thrownDie2) {
    // The double moves the token, and the turn then passes without another throw.
    s.leftJailByDoubles = 1;
    pl.inJail = 0;
    return true;
  }

  ++pl.jailThrows;
  if (pl.jailThrows >= 3) {
    const bool human = !s.isComputer(p);
    if (human) {
      scr.printMessage(kMessageTop, "YOU MUST PAY THE $50 FINE..");
    }
    payFine(s);
    if (human) {
      scr.printMessage(kMessageTop + 2, game.text(text::kPressAnyKey));
      scr.waitKey();
    }
    scr.clearLastKey();
    pl.inJail = 0;
    pl.jailThrows = 0;
    scr.clearMessageArea();
    return true;
  }

  scr.locate(kMessageTop, 1);
  scr.printUsing("IN JAIL.. THROW #", pl.jailThrows);
  scr.pause(1200);
  // The last move of the game may have been a double; this seat's turn passes all the same.
  s.die1 = 0;
  // The token stays on the jail square, which is landed on again and does nothing.
  s.currentSquare = kJail;
  landOnSquare(game);
  return false;
}

}  // namespace valdo
