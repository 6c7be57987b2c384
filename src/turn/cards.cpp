// The chance and community chest decks: a card is drawn with replacement, shown in a box over
// the message area, paid, and carried out.
#include "turn/cards.h"

#include <cmath>
#include <string>

#include "core/game.h"
#include "core/holdings.h"
#include "seats/players.h"
#include "turn/dice.h"
#include "turn/land.h"
#include "views/deed_card.h"

namespace valdo {
namespace {

bool isChance(const GameState& s) {
  return squareKind(s, s.currentSquare) == SquareKind::chance;
}

void printCashLine(Game& game) {
  const GameState& s = game.state;
  game.screen.printUsing(game.text(s.isComputer(s.currentPlayer) ? 378 : 379), s.current().cash);
}

// The token goes straight to `target` (any salary is the card's business) and lands there.
void cardMove(Game& game, int target) {
  GameState& s = game.state;
  const int p = s.currentPlayer;
  s.tokenAt[s.currentSquare][p] = 0;
  s.tokenAt[target][p] = p;
  s.currentSquare = target;
  s.players[p].position = target;
  showDeedCard(game);
  landOnSquare(game);
}

// "Collect $200": the salary without the stop at GO.
void collectSalary(GameState& s) {
  addMoney(s.current().cash, 200);
}

void advanceToGo(Game& game) {
  GameState& s = game.state;
  const int p = s.currentPlayer;
  // The card's amount has paid the salary; GO is not landed on again.
  s.tokenAt[s.currentSquare][p] = 0;
  s.tokenAt[kGo][p] = p;
  s.currentSquare = kGo;
  s.players[p].position = kGo;
  showDeedCard(game);
}

void getOutOfJailFree(Game& game) {
  GameState& s = game.state;
  ++s.current().jailCards;
  // The listing shows the new card.
  selectPlayer(game, s.currentPlayer);
}

void goToJailCard(Game& game) {
  if (game.state.soundOn == 1) game.screen.tone(38, 20);
  sendToJail(game);
}

void communityChestAction(Game& game, int cardNumber) {
  GameState& s = game.state;
  switch (cardNumber) {
    case 2:  // grand opera opening: every other seat pays the drawer $50
      for (int seat = 1; seat <= s.seatCount; ++seat) addMoney(s.players[seat].cash, -50);
      addMoney(s.current().cash, 50 * s.seatCount);
      break;
    case 5:
      cardRepairs(game, 40, 115);
      break;
    case 10:
      getOutOfJailFree(game);
      break;
    case 11:
      goToJailCard(game);
      break;
    case 13:
      advanceToGo(game);
      break;
    default:  // the amount was the whole effect
      break;
  }
}

void chanceAction(Game& game, int cardNumber) {
  GameState& s = game.state;
  const int from = s.currentSquare;
  switch (cardNumber) {
    case 1: {  // the nearest utility ahead
      int target = 12;
      if (from > 28) {
        collectSalary(s);
        target = 12;
      } else if (from > 12) {
        target = 28;
      }
      s.tenfoldRentMark = 1;
      cardMove(game, target);
      break;
    }
    case 2:
      cardMove(game, 39);
      break;
    case 3:
      if (from > 12) collectSalary(s);
      cardMove(game, 11);
      break;
    case 5:
    case 16: {  // the nearest railroad ahead
      int target = 5;
      if (from > 35) {
        collectSalary(s);
        target = 5;
      } else if (from > 25) {
        target = 35;
      } else if (from > 15) {
        target = 25;
      } else if (from > 5) {
        target = 15;
      }
      s.doubleRentMark = 1;
      cardMove(game, target);
      break;
    }
    case 6:
      getOutOfJailFree(game);
      break;
    case 7:  // every chance square lies beyond the Reading, so the token passes GO
      collectSalary(s);
      cardMove(game, 5);
      break;
    case 9:
      cardRepairs(game, 25, 100);
      break;
    case 10:
      if (from > 24) collectSalary(s);
      cardMove(game, 24);
      break;
    case 11: {  // chairman of the board: the drawer pays every other seat $50
      for (int seat = 1; seat <= s.seatCount; ++seat) addMoney(s.players[seat].cash, 50);
      addMoney(s.current().cash, -(50 * s.seatCount));
      game.screen.locate(kMessageTop + 5, 1);
      game.screen.printUsing(
          s.isComputer(s.currentPlayer) ? game.text(text::kComputerNowHas) : "YOU NOW HAVE $$#####",
          s.current().cash);
      game.screen.pause(1200);
      break;
    }
    case 13:
      cardMove(game, from - 3);
      break;
    case 14:
      advanceToGo(game);
      break;
    case 15:
      goToJailCard(game);
      break;
    default:  // the amount was the whole effect
      break;
  }
}

}  // namespace

void drawCard(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int cardNumber = static_cast<int>(std::floor(16 * game.random())) + 1;
  const bool chance = isChance(s);
  const Card& card =
      chance ? game.tables.chance[cardNumber] : game.tables.communityChest[cardNumber];
  const bool mono = s.colorDisplay == "N";

  // The box, in the colour of its deck, over the message area.
  if (mono) {
    scr.setColor(color::kBlack, color::kLightGray);
  } else {
    const int background = (scr.display().attr() >> 4) & 7;
    scr.setColor(chance ? color::kLightRed : color::kYellow, background);
  }
  constexpr char kFullBlock = '\xDB';  // the code page's full block
  const std::string blocks(34, kFullBlock);
  for (int row = 17; row <= 21; ++row) {
    scr.locate(row, 1);
    scr.printLine(blocks);
  }

  // Black text on the box's colour: the top bit gives the bright background.
  if (mono) {
    scr.setColor(color::kBlack, color::kLightGray);
  } else {
    scr.setColor(color::kBlackOnBright, chance ? color::kLightRed : color::kYellow);
  }
  for (int k = 1; k <= 3; ++k) {
    const std::string& line = card.line[k];
    const int length = static_cast<int>(line.size());
    scr.locate(17 + k, static_cast<int>(std::floor((33 - length) / 2.0 + 0.5)) + 1);
    scr.print(line);
  }
  scr.setColor(color::kWhite, color::kBlack);

  const int amount = card.amount;
  if (amount < 0) addMoney(s.freeParkingPot, -amount);
  addMoney(s.current().cash, amount);
  if (amount != 0) {
    scr.locate(kMessageTop + 5, 1);
    printCashLine(game);
  }
  scr.pause(1200);

  if (chance) {
    chanceAction(game, cardNumber);
  } else {
    communityChestAction(game, cardNumber);
  }
}

void cardRepairs(Game& game, int housePrice, int hotelPrice) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const bool chest = squareKind(s, s.currentSquare) == SquareKind::communityChest;
  const Player& pl = s.current();

  scr.clearMessageArea();
  int houses = 0;
  int hotels = 0;
  for (int i = 1; i <= pl.propertyCount; ++i) {
    const int buildings = s.deeds[pl.holdings[i]].buildings;
    if (buildings == 5) {
      ++hotels;
    } else {
      houses += buildings;
    }
  }

  scr.locate(kMessageTop, 1);
  const bool none = houses == 0 && hotels == 0;
  if (none) {
    scr.printLine("LUCKY...  LUCKY...");
  } else {
    scr.printUsing("## HOUSES ", houses, false);
    scr.printUsing(chest ? "AT $40 EACH = $$###" : "AT $25 EACH = $$###", houses * housePrice);
    scr.printUsing("## HOTELS ", hotels, false);
    scr.printUsing(chest ? "AT $115 EACH = $$###" : "AT $100 EACH = $$###", hotels * hotelPrice);
  }
  // The chance card says nothing more to the lucky; the chest card shows the unchanged cash.
  if (chest || !none) {
    addMoney(s.current().cash, -(houses * housePrice + hotels * hotelPrice));
    printCashLine(game);
  }
}

}  // namespace valdo
