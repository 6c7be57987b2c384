// The squares that take or give money without an owner: the two taxes and Free Parking; and
// the corner that sends a token to jail.
#include "turn/landing.h"

#include <algorithm>

#include "console/basic_number.h"
#include "core/game.h"
#include "turn/dice.h"

namespace valdo {
namespace {

// Taxes and fines lie on Free Parking until someone stops there.
void payIntoPot(GameState& s, int amount) {
  addMoney(s.current().cash, -amount);
  addMoney(s.freeParkingPot, amount);
}

}  // namespace

int incomeTaxWorth(const Game& game, int seat) {
  const GameState& s = game.state;
  const Player& pl = s.players[seat];
  int worth = pl.cash;
  for (int i = 1; i <= pl.propertyCount; ++i) {
    const int sq = pl.holdings[i];
    worth += game.square(sq).price + s.deeds[sq].buildings * game.square(sq).houseCost;
  }
  return worth;
}

void incomeTax(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int p = s.currentPlayer;
  // Dividing by ten keeps a worth ending in 5 an exact half, which then rounds away from zero.
  // A worth below zero (only with the cash already negative) owes nothing rather than being
  // paid out of the pot.
  const auto tenPercent = [&] {
    return std::max(0, roundHalfAway(incomeTaxWorth(game, p) / 10.0));
  };

  scr.clearMessageArea();
  if (!s.isComputer(p)) {
    scr.print("DO YOU WANT TO PAY $200..");
    s.decision = scr.waitKey();
    // A function key is no answer: only letters and the like choose the ten percent.
    while (s.decision.size() == 2 && s.decision[0] == '\0') {
      scr.beep();
      scr.printMessage(kMessageTop, "DO YOU WANT TO PAY $200..");
      s.decision = scr.waitKey();
    }
    scr.locate(kMessageTop + 1, 1);
    if (s.decision == "Y") {
      payIntoPot(s, 200);
    } else {
      const int tax = tenPercent();
      scr.printUsing("YOU OWE $$##### IN INCOME TAX", tax);
      payIntoPot(s, tax);
    }
  } else {
    const int tax = tenPercent();
    if (tax > 200) {
      scr.printLine("I'LL PAY THE $200");
      payIntoPot(s, 200);
    } else {
      scr.printUsing("I'LL PAY THE TAX OF $####", tax);
      payIntoPot(s, tax);
    }
  }

  scr.locate(kMessageTop + 5, 1);
  scr.printUsing(s.isComputer(p) ? game.text(text::kComputerNowHas) : "YOU NOW HAVE $$#####",
                 s.current().cash);
  scr.pause(1200);
}

void luxuryTax(Game& game) {
  GameState& s = game.state;
  game.screen.printLine(s.isComputer(s.currentPlayer) ? "AUGH...  TAXES..."
                                                      : "THAT'S $75 FOR FREE PARKING...");
  payIntoPot(s, 75);
}

void freeParking(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  scr.playTonesInBackground();
  scr.printLine("RICH... RICH... RICH...");
  if (s.soundOn == 1) {
    for (int sweep = 0; sweep < 3; ++sweep) {
      for (int hz = 400; hz <= 500; ++hz) scr.tone(hz, 0.25);
    }
  }
  scr.locate(kMessageTop + 1, 1);
  scr.printUsing("    $$#######", s.freeParkingPot);
  addMoney(s.current().cash, s.freeParkingPot);
  s.freeParkingPot = s.optionInteger(option::kFreeParkingRefill);
}

void goToJail(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  if (s.isComputer(s.currentPlayer)) {
    scr.printLine("I'M NOT WORRIED...");
    scr.printLine("ITS JUST TEMPORARY...");
  } else {
    scr.printLine("GO DIRECTLY TO JAIL...");
  }
  if (s.soundOn == 1) scr.tone(40, 20);
  sendToJail(game);
}

}  // namespace valdo
