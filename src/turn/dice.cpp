// The backbone of a turn: dice, the three-doubles rule, movement and passing GO.
#include "turn/dice.h"

#include <cmath>
#include <string>

#include "core/game.h"
#include "turn/jail.h"
#include "turn/land.h"
#include "views/deed_card.h"
#include "views/listing.h"

namespace valdo {
namespace {

// A die's face for a uniform number in [0, 1).
int dieOf(double r) {
  return static_cast<int>(std::floor(6 * r)) + 1;
}

int drawDie(Game& game) {
  return dieOf(game.random());
}

void printFace(Game& game, int face, int firstRow) {
  for (int row = 1; row <= 3; ++row) {
    game.screen.locate(firstRow + row - 1, 30);
    game.screen.print(game.tables.diceFace[face][row]);
  }
}

// One line of the story per throw, never on the screen: who threw what, and where it takes the
// token. Told before the landing's own lines, so worked out ahead by the rules that follow.
void tellThrow(Game& game) {
  const GameState& s = game.state;
  const int p = s.currentPlayer;
  const Player& pl = s.players[p];
  const bool doubles = s.thrownDie1 == s.thrownDie2;
  std::string line = seatName(game, p) + " " + std::to_string(s.thrownDie1) + "+" +
                     std::to_string(s.thrownDie2) + (doubles ? " DOUBLES" : "");
  const int run = (p == s.lastThrower ? s.doublesCount : 0) + 1;
  if (pl.inJail == 1 && !doubles && pl.jailThrows + 1 < 3) {
    line += ", STAYS IN JAIL";
  } else if (doubles && run >= 3) {
    line += ", THE THIRD";
  } else {
    const int to = (pl.position + s.thrownDie1 + s.thrownDie2 - 1) % kSquares + 1;
    line += " TO " + squareTitle(game, to);
  }
  game.screen.feed().addLogOnly(line);
}

}  // namespace

void playTurn(Game& game) {
  GameState& s = game.state;
  const int p = s.currentPlayer;
  game.screen.setColor(game.tables.colorMap[41 + color::kWhite], color::kBlack);
  game.screen.clearMessageArea();
  s.gameStarted = "Y";

  if (s.players[p].inJail == 1) offerJailRelease(game);
  throwDice(game);
  if (game.screen.feed().reading()) tellThrow(game);
  if (s.players[p].inJail == 1 && !jailThrowRule(game)) {
    endTurn(game);
    return;
  }

  if (p != s.lastThrower) {
    s.lastThrower = p;
    s.doublesCount = 0;
  }
  if (s.thrownDie1 == s.thrownDie2) {
    ++s.doublesCount;
  } else {
    s.doublesCount = 0;
  }
  if (s.doublesCount >= 3) {
    game.screen.locate(kMessageTop, 1);
    game.screen.printLine("THREE DOUBLES... GO TO JAIL...");
    s.doublesCount = 0;
    sendToJail(game);
    endTurn(game);
    return;
  }
  moveToken(game);
  endTurn(game);
}

void throwDice(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  scr.setColor(game.tables.colorMap[41 + color::kWhite], color::kBlack);
  const Display& d = scr.display();
  if (!d.keepsCells(d.activePage())) {
    // Nobody keeps the page (the headless simulation): the same throws and sounds, and the
    // cursor where the last face leaves it, without drawing the dice.
    // The ten draws of the five tumbles at once: nothing else draws between them.
    double draws[10];
    game.machine.random.nextMany(draws, 10);
    for (int tumble = 0; tumble < 5; ++tumble) {
      s.thrownDie1 = dieOf(draws[2 * tumble]);
      s.thrownDie2 = dieOf(draws[2 * tumble + 1]);
      if (s.soundOn == 1) scr.tone(500, 0.1);
      if (s.soundOn == 1) scr.tone(500, 0.1);
    }
    scr.locate(11, 30);
    scr.print(game.tables.diceFace[s.thrownDie2][3]);
    return;
  }
  for (int top : {3, 8}) {
    scr.locate(top, 29);
    scr.print(game.text(text::kDieTop));
    for (int row = top + 1; row <= top + 3; ++row) {
      scr.locate(row, 29);
      scr.print(game.text(text::kDieSide));
    }
    scr.locate(top + 4, 29);
    scr.print(game.text(text::kDieBottom));
  }
  for (int tumble = 0; tumble < 5; ++tumble) {
    s.thrownDie1 = drawDie(game);
    s.thrownDie2 = drawDie(game);
    // The tones are what show the tumbling faces: without them nothing is shown before the
    // last throw, which alone needs drawing.
    if (s.soundOn != 1 && tumble < 4) continue;
    printFace(game, s.thrownDie1, 4);
    if (s.soundOn == 1) scr.tone(500, 0.1);
    printFace(game, s.thrownDie2, 9);
    if (s.soundOn == 1) scr.tone(500, 0.1);
  }
}

void moveToken(Game& game) {
  GameState& s = game.state;
  const int p = s.currentPlayer;
  Player& pl = s.players[p];
  s.diceTotal = s.thrownDie1 + s.thrownDie2;
  s.die1 = s.thrownDie1;
  s.die2 = s.thrownDie2;

  s.currentSquare = pl.position;
  s.tokenAt[s.currentSquare][p] = 0;
  // From square 38 a throw of 7 visits 39, 40 and then 1 to 5. Testing GO at each step pays the
  // salary for passing as well as for stopping there, before the landing is settled.
  for (int step = 1; step <= s.diceTotal; ++step) {
    ++s.currentSquare;
    if (s.currentSquare > kSquares) s.currentSquare = 1;
    if (step == s.diceTotal) s.tokenAt[s.currentSquare][p] = p;
    pl.position = s.currentSquare;
    if (s.currentSquare == kGo) {
      if (!s.optionIs(option::kPauseAtGo, "N") && !s.isComputer(p)) {
        showDeedCard(game);
        game.screen.locate(kMessageTop, 1);
        game.screen.printLine("PASSING GO..    COLLECT $200");
        game.screen.printLine(game.text(text::kPressAnyKey));
        game.screen.waitKey();
        game.screen.clearMessageArea();
      }
      game.screen.clearLastKey();
      addMoney(pl.cash, 200);
    }
  }
  showDeedCard(game);
  landOnSquare(game);
}

void sendToJail(Game& game) {
  GameState& s = game.state;
  const int p = s.currentPlayer;
  // The observer is told first, while currentSquare is still the square being left.
  if (game.observer != nullptr) game.observer->onSendToJail(game);
  s.tokenAt[s.currentSquare][p] = 0;
  s.tokenAt[kJail][p] = p;
  s.players[p].position = kJail;
  s.currentSquare = kJail;
  s.players[p].inJail = 1;
  s.players[p].jailThrows = 0;
  // No thrown die shows 0, so die1 can't pair with a thrown die2 as a double.
  s.die1 = 0;
  showDeedCard(game);
}

void endTurn(Game& game) {
  GameState& s = game.state;
  s.lastMover = s.currentPlayer;
  s.lastSquare = s.currentSquare;
  // The rent marks set by chance cards last for this turn only.
  s.doubleRentMark = 0;
  s.tenfoldRentMark = 0;
}

}  // namespace valdo
