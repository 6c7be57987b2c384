// The holdings listing lives inside the listing frame: rows 1 to 23, columns 41 to 78 (row 24
// is the frame's bottom line, row 25 the menu). The header takes row 1, which leaves 22 rows
// for the deeds and the get-out-of-jail-free cards. When they do not all fit, the cards are
// counted on one line, and when the deeds alone still do not fit they are shown in two columns
// of half width with shortened names, so that every slot number stays on the screen.
#include "views/listing.h"

#include <algorithm>
#include <string>

#include "console/print_using.h"
#include "core/game.h"
#include "views/deed_card.h"
#include "views/table_page.h"

namespace valdo {
namespace {

constexpr int kLeft = 41;
constexpr int kWidth = 38;
constexpr int kFirstLineRow = 2;
constexpr int kLastRow = 23;
constexpr int kLineRows = kLastRow - kFirstLineRow + 1;  // 22

// Two-column form: each half is a 15-column bar (slot number and name), a 3-column note and a
// blank column.
constexpr int kRightHalf = kLeft + kWidth / 2;  // 60
constexpr int kHalfBar = 15;
constexpr int kShortName = 11;  // leaves a bar cell on each side of the name

const char kFullBlock = static_cast<char>(219);

// Black text on the group colour; colours above 7 need the bright-background bit.
void setLineTextColors(Game& game, int c) {
  const int black = game.tables.colorMap[41 + color::kBlack];
  if (c > 7) {
    game.screen.setColor(black + color::kTopBit, c);
  } else {
    game.screen.setColor(black, c);
  }
}

// The bar in the group's colour with the slot number at its left end.
void drawBar(Game& game, int slot, int c, int row, int col, int width) {
  Screen& scr = game.screen;
  scr.setColor(c, color::kBlack);
  scr.display().fill(row, row, col, width, kFullBlock);
  scr.setBrightBackgrounds();
  setLineTextColors(game, c);
  scr.locate(row, col);
  scr.printUsing("##", slot, false);
}

// Centred in `width` columns from `col`.
void printCentred(Game& game, std::string_view text, int row, int col, int width) {
  const double indent = (width - static_cast<double>(text.size())) / 2 + 0.5;
  game.screen.locate(row, col + static_cast<int>(indent));
  game.screen.print(text);
}

// What a full line shows after the name: the mortgage, the buildings, or blanks over what
// an earlier listing left there.
std::string_view fullNote(const GameState& s, int sq) {
  if (s.isMortgaged(sq)) return " mortgaged  ";
  switch (s.deeds[sq].buildings) {
    case 0:
      return "            ";
    case 1:
      return " & 1 house";
    case 2:
      return " & 2 houses";
    case 3:
      return " & 3 houses";
    case 4:
      return " & 4 houses";
    default:
      return " & a hotel";
  }
}

// The same in the three columns of a half line; nothing for a deed without buildings.
std::string_view halfNote(const GameState& s, int sq) {
  if (s.isMortgaged(sq)) return "MTG";
  switch (s.deeds[sq].buildings) {
    case 0:
      return "";
    case 1:
      return " 1h";
    case 2:
      return " 2h";
    case 3:
      return " 3h";
    case 4:
      return " 4h";
    default:
      return "HTL";
  }
}

// The colour of a line's note: red for a mortgage, blue otherwise.
void setNoteColor(Game& game, int sq) {
  const int c = game.state.isMortgaged(sq) ? color::kRed : color::kBlue;
  game.screen.setColor(game.tables.colorMap[41 + c], color::kBlack);
}

void drawFullLine(Game& game, int slot, int row) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int sq = s.current().holdings[slot];
  const Square& square = game.square(sq);
  drawBar(game, slot, square.color, row, kLeft, 26);
  printCentred(game, square.name, row, 43, 24);
  setNoteColor(game, sq);
  scr.locate(row, 67);
  scr.print(fullNote(s, sq));
}

void drawHalfLine(Game& game, int slot, int row, int col) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int sq = s.current().holdings[slot];
  const Square& square = game.square(sq);
  drawBar(game, slot, square.color, row, col, kHalfBar);
  printCentred(game, shortDeedName(square.name), row, col + 2, kHalfBar - 2);
  setNoteColor(game, sq);
  scr.locate(row, col + kHalfBar);
  scr.print(halfNote(s, sq));
}

// Row 1: the seat's name and cash. The cash field has a fixed width, so the line can be drawn
// again on its own.
void drawHeader(Game& game, int p) {
  const GameState& s = game.state;
  Screen& scr = game.screen;
  const Player& pl = s.players[p];
  scr.setColor(game.tables.colorMap[41 + color::kLightGreen], color::kBlack);
  if (s.isComputer(p)) {
    scr.locate(1, kLeft);
    scr.print(" I ");
    scr.printUsing(game.text(text::kListingCash), pl.cash, false);
  } else {
    scr.setColor(color::kWhite, color::kBlack);
    scr.locate(1, 42);
    scr.print(pl.name);
    scr.setColor(game.tables.colorMap[41 + color::kLightGreen], color::kBlack);
    scr.print(", you ");
    scr.printUsing(game.text(text::kListingCash), pl.cash, false);
  }
}

}  // namespace

// Cash changes in many places (rent, cards, taxes, the pot, GO, sales) that do not redraw the
// listing, so before every wait the header is compared with the seat's cash and drawn again on
// the game page when they differ. A listing whose seat has moved down after a bankruptcy is
// left alone: the next drawing replaces it whole. The game screen is up, so its message area
// tells the story from here on.
void watchGameScreen(Game& game) {
  const int p = game.state.listedPlayer;
  game.screen.watchMessageArea();
  game.state.listedName = game.state.players[p].name;
  // Kept to what std::function holds without allocating: it is set again for every listing.
  game.screen.setBeforeWait([&game, p, cash = game.state.players[p].cash](Screen::Wait) mutable {
    const GameState& s = game.state;
    if (s.players[p].cash == cash || s.listedPlayer != p || s.players[p].name != s.listedName)
      return;
    Screen& scr = game.screen;
    Display& d = scr.display();
    const int active = d.activePage();
    const std::uint8_t attr = d.attr();
    scr.setPages(0, d.visiblePage());
    const int row = d.cursorRow();
    const int col = d.cursorCol();
    if (d.keepsCells(0)) drawHeader(game, p);
    cash = s.players[p].cash;
    d.locate(row, col);
    d.setAttr(attr);
    scr.setPages(active, d.visiblePage());
  });
}

// A square's name cut to fit the half-width line: the common words shortened, then, if that is
// not enough, the last word dropped, and a single word still too long cut short with a point.
std::string shortDeedName(std::string_view name) {
  return shortDeedName(name, kShortName);
}

std::string shortDeedName(std::string_view name, std::size_t width) {
  if (name.size() <= width) return std::string(name);
  static constexpr std::string_view kWords[][2] = {
      {"AVENUE", "AVE"},   {"RAILROAD", "RR"}, {"PLACE", "PL"},           {"COMPANY", "CO"},
      {"GARDENS", "GDNS"}, {"NORTH", "N."},    {"PENNSYLVANIA", "PENN."},
  };
  std::string out;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find(' ', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view word = name.substr(start, end - start);
    for (const auto& w : kWords) {
      if (word == w[0]) word = w[1];
    }
    if (!out.empty()) out += ' ';
    out += word;
    start = end + 1;
  }
  if (out.size() > width) {
    const std::size_t lastBlank = out.rfind(' ');
    if (lastBlank != std::string::npos) out.erase(lastBlank);
  }
  if (out.size() > width) out.replace(width - 1, std::string::npos, ".");
  return out;
}

std::string squareTitle(const Game& game, int sq) {
  if (sq == kGo) return "GO";
  if (sq == kJail) return "JUST VISITING";
  return game.square(sq).name;
}

std::string seatName(const Game& game, int seat) {
  const std::string& name = game.state.players[seat].name;
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

void drawListing(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  const int p = s.currentPlayer;
  const Player& pl = s.players[p];

  // How the lines fit into the 22 rows below the header.
  const int deeds = std::min(pl.propertyCount, kSquares);
  const int cards = pl.jailCards;
  const bool everyLineFits = deeds + cards <= kLineRows;
  const int cardLines = everyLineFits ? cards : (cards > 0 ? 1 : 0);
  const bool twoColumns = deeds + cardLines > kLineRows;
  const int leftSlots = twoColumns ? (deeds + 1) / 2 : deeds;
  const int firstCardRow = kFirstLineRow + leftSlots;

  if (scr.display().keepsCells(scr.display().activePage())) {
    // 1. Erase whatever the previous listing wrote, however much it has shrunk since.
    scr.setColor(game.tables.colorMap[41 + color::kLightGreen], color::kBlack);
    scr.display().fill(1, kLastRow, kLeft, kWidth, ' ');

    // 2. Header.
    drawHeader(game, p);

    // 3. One line per deed.
    for (int slot = 1; slot <= deeds; ++slot) {
      if (!twoColumns) {
        drawFullLine(game, slot, kFirstLineRow + slot - 1);
      } else {
        const bool left = slot <= leftSlots;
        drawHalfLine(game, slot, kFirstLineRow + (left ? slot : slot - leftSlots) - 1,
                     left ? kLeft : kRightHalf);
      }
    }

    // 4. The get-out-of-jail-free cards.
    scr.setColor(color::kWhite, color::kBlack);
    if (everyLineFits) {
      for (int card = 1; card <= cards; ++card) {
        scr.locate(firstCardRow + card - 1, kLeft);
        scr.print("GET OUT OF JAIL FREE");
      }
    } else if (cards > 0) {
      scr.locate(firstCardRow, kLeft);
      scr.print("GET OUT OF JAIL FREE");
      if (cards > 1) scr.print(" x" + formatNumber(cards));
    }
  } else {
    // Nobody keeps the page (the headless simulation): the listing leaves the cursor, the
    // colour and the bright backgrounds as drawing it would, and draws nothing. Only the last
    // text drawn places the cursor; printing it on this page only moves the cursor.
    if (deeds > 0) scr.setBrightBackgrounds();
    if (cards > 0) {
      scr.locate(firstCardRow + cardLines - 1, kLeft);
      scr.print("GET OUT OF JAIL FREE");
      if (!everyLineFits && cards > 1) scr.print(" x" + formatNumber(cards));
    } else if (deeds > 0) {
      const int last = pl.holdings[deeds];
      if (!twoColumns) {
        scr.locate(kFirstLineRow + deeds - 1, 67);
        scr.print(fullNote(s, last));
      } else {
        scr.locate(kFirstLineRow + deeds - leftSlots - 1, kRightHalf + kHalfBar);
        scr.print(halfNote(s, last));
      }
    } else {
      drawHeader(game, p);
    }
    scr.setColor(color::kWhite, color::kBlack);
  }

  // 5. The card follows the listed seat, unless a purchase just put its square there.
  if (s.listingDirty == 0 && pl.position != s.currentSquare) {
    s.currentSquare = pl.position;
    showDeedCard(game);
  }

  // 6.
  s.listedPlayer = p;
  s.listingDirty = 0;
  watchGameScreen(game);
}

}  // namespace valdo
