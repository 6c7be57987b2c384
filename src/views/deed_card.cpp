#include "views/deed_card.h"

#include <array>
#include <string>
#include <string_view>

#include "console/basic_number.h"
#include "console/print_using.h"
#include "core/game.h"

namespace valdo {
namespace {

constexpr int kCardWidth = 24;

// A card's width of one character, made once rather than for every card.
constexpr std::array<char, kCardWidth> cardRowOf(char c) {
  std::array<char, kCardWidth> row{};
  row.fill(c);
  return row;
}
constexpr std::array<char, kCardWidth> kBandRow = cardRowOf(static_cast<char>(219));  // blocks
constexpr std::array<char, kCardWidth> kBlankRow = cardRowOf(' ');

// The picture of a square that is not a street, 0 for a street.
int pictureOf(int sq) {
  switch (sq) {
    case 2:
    case 17:
    case 33:
      return 1;  // community chest
    case 7:
    case 22:
    case 36:
      return 2;  // chance
    case 5:
    case 15:
    case 25:
    case 35:
      return 3;  // railroads
    case 10:
    case 30:
      return 4;  // the jail bars serve both corners
    case 12:
      return 5;
    case 20:
      return 6;
    case 28:
      return 7;
    case 38:
      return 9;
    case 40:
      return 10;
    case 4:
      return 11;
    default:
      return 0;
  }
}

bool isRailroad(int sq) {
  return sq == 5 || sq == 15 || sq == 25 || sq == 35;
}

constexpr std::string_view kPriceLine = "      PRICE $###        ";

// Where the name starts on the title band, centred in 22 columns.
int nameColumn(const Square& square) {
  return roundHalfAway((22 - static_cast<double>(square.name.size())) * 0.5);
}

// The sound and the colour a card ends with, and the card noted as shown.
void finish(Game& game, int sq) {
  GameState& s = game.state;
  if (s.soundOn == 1) game.screen.tone(500, 0.1);
  game.screen.setColor(color::kWhite, color::kBlack);
  s.shownDeedSquare = sq;
}

// The cursor where the card's last text leaves it: the picture's last line, the price, the
// rent table's last line or the name, whichever the card has last. The text is printed where
// nobody keeps it, which only moves the cursor.
void placeCursorAsDrawn(Game& game, int sq) {
  Screen& scr = game.screen;
  const Square& square = game.square(sq);
  if (const int picture = pictureOf(sq); picture != 0) {
    const PictureLine& line = game.tables.deedPicture[picture][10];
    scr.locate(14, 2);
    scr.print(line.text);
    if (line.text.size() < kCardWidth)
      scr.print(std::string_view(kBlankRow.data(), kCardWidth - line.text.size()));
  } else if (square.price != 0) {
    // The price line's field, found once: it is the card's last text on most squares.
    static const UsingField kPriceField = findUsingField(kPriceLine);
    scr.locate(14, 2);
    scr.display().moveAsPrinting(usingLength(kPriceLine, kPriceField, square.price));
  } else if (square.rent[1] != 0 && !isRailroad(sq)) {
    scr.locate(13, 2);
    scr.printUsing(game.text(110), square.houseCost, false);
  } else {
    scr.locate(4, 2 + nameColumn(square));
    scr.print(square.name);
  }
}

}  // namespace

void showDeedCard(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int sq = s.currentSquare;
  // 1. The same card twice would only flicker and sound again.
  if (sq == s.shownDeedSquare) return;
  const Square& square = game.square(sq);
  if (!scr.display().keepsCells(scr.display().activePage())) {
    // Nobody keeps the page (the headless simulation): the card leaves the cursor, the colour
    // and the sound as drawing it would, and draws nothing.
    placeCursorAsDrawn(game, sq);
    finish(game, sq);
    return;
  }
  const bool color = s.colorDisplay != "N";

  // 2. Title band.
  if (color) {
    scr.setColor(square.color, color::kBlack);
  } else {
    scr.setColor(color::kLightGray, color::kBlack);
  }
  const std::string_view band(kBandRow.data(), kBandRow.size());
  for (int row = 2; row <= 4; ++row) {
    scr.locate(row, 2);
    scr.print(band);
  }

  // 3.
  const int x = nameColumn(square);

  // 4. Black on the band's colour; colours 8 to 15 need the bright-background bit.
  if (!color) {
    scr.setColor(color::kBlack, color::kLightGray);
  } else if (square.color >= 8) {
    scr.setColor(color::kBlackOnBright, square.color - 8);
  } else {
    scr.setColor(color::kBlack, square.color);
  }

  // 5. and 6. The seats standing here.
  for (int p = 1; p <= 4; ++p) {
    if (s.tokenAt[sq][p] == 0) continue;
    scr.locate(2, 2 + 6 * (p - 1));
    scr.print(s.players[p].name);
  }
  if (s.tokenAt[sq][5] != 0) {
    scr.locate(3, 2);
    scr.print(s.players[5].name);
  }

  // 7. Houses or the hotel, centred on row 3.
  const int h = s.deeds[sq].buildings;
  if (h >= 1 && h <= 4) {
    scr.locate(3, 2 + (kCardWidth - 3 * h) / 2);
    const std::string house = {static_cast<char>(213), static_cast<char>(184), ' '};
    for (int i = 0; i < h; ++i) scr.print(house);
  } else if (h == 5) {
    scr.locate(3, 10);
    scr.print(std::string{static_cast<char>(213), static_cast<char>(205), static_cast<char>(209),
                          static_cast<char>(209), static_cast<char>(205), static_cast<char>(184)});
  }

  // 8.
  scr.locate(4, 2 + x);
  scr.print(square.name);

  // 9. Body: black on light grey, or light grey on black in monochrome.
  const int bodyBackground = color ? game.tables.colorMap[41 + color::kLightGray] : 0;
  if (color) {
    scr.setColor(game.tables.colorMap[41 + color::kBlack], bodyBackground);
  } else {
    scr.setColor(color::kLightGray, bodyBackground);
  }

  // 10. The rent table of a street (railroads have rents too, but show them in their picture).
  if (square.rent[1] != 0 && !isRailroad(sq)) {
    const int values[] = {square.rent[1],       square.rent[2],   square.rent[3],
                          square.rent[4],       square.rent[5],   square.rent[6],
                          square.mortgageValue, square.houseCost, square.houseCost};
    for (int line = 0; line < 9; ++line) {
      scr.locate(5 + line, 2);
      scr.printUsing(game.text(102 + line), values[line], false);
    }
  }

  // 11.
  if (square.price != 0) {
    scr.locate(14, 2);
    scr.printUsing(kPriceLine, square.price, false);
  }

  // 12. The picture covers rows 5 to 14, the price line included.
  if (const int picture = pictureOf(sq); picture != 0) {
    for (int k = 1; k <= 10; ++k) {
      const PictureLine& line = game.tables.deedPicture[picture][k];
      scr.setColor(game.tables.colorMap[line.colorIndex], bodyBackground);
      scr.locate(4 + k, 2);
      // The line filled out with blanks to the card's width.
      scr.print(line.text);
      if (line.text.size() < kCardWidth)
        scr.print(std::string_view(kBlankRow.data(), kCardWidth - line.text.size()));
    }
  }

  finish(game, sq);
}

}  // namespace valdo
