#include "views/board_view.h"

#include <array>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/holdings.h"

namespace valdo {
namespace {

constexpr int kBoardPage = 1;
constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kBlank = 32;

// What one seat's token covers while the board is shown, so that the cell can be given back
// exactly as it was.
struct TokenMark {
  int savedChar = kBlank;
  int savedAttribute = 0x07;
  int columnOffset = 0;
};

// Black characters on colour b: a background of 8 or more is the dark background with the top
// attribute bit, which shows bright while blinking is off.
void setBlackOn(Screen& scr, int b) {
  if (b <= 7) {
    scr.setColor(color::kBlack, b);
  } else {
    scr.setColor(color::kBlackOnBright, b - 8);
  }
}

// The colours of an attribute byte as setColor takes them back.
void setAttribute(Screen& scr, int attribute) {
  const int foreground = attribute % 16;
  const int background = (attribute / 16) % 8;
  scr.setColor(attribute >= 128 ? foreground + color::kTopBit : foreground, background);
}

// The seats in the panel, one per row from row 7, each number black on light grey and the name
// white on black. The rows of seats no longer in play are blanked: a bankruptcy moves the
// seats after it down one row.
void drawSeatList(Game& game) {
  Screen& scr = game.screen;
  const GameState& s = game.state;
  // From the panel's left edge up to the unsold list.
  constexpr int kSeatColumns = 23;
  scr.setColor(color::kWhite, color::kBlack);
  scr.display().fill(7, 6 + kSeats, 17, kSeatColumns, kBlank);
  for (int p = 1; p <= s.seatCount; ++p) {
    scr.locate(6 + p, 17);
    scr.setColor(color::kBlack, color::kLightGray);
    scr.printNumber(p);
    scr.setColor(color::kWhite, color::kBlack);
    scr.print(" " + s.players[p].name);
  }
}

}  // namespace

void drawBoardPage(Game& game) {
  Screen& scr = game.screen;

  scr.setPages(kBoardPage, 0);
  scr.locate(1, 1, false);
  // The colour goes first so that the cleared page is black whatever was set before.
  scr.setColor(color::kWhite, color::kBlack);
  scr.clearScreen();
  scr.locate(1, 1, false);

  // Every frame line is exactly 80 characters, so printing them one after the other fills
  // one row each: rows 1 to 23.
  for (int entry = 90; entry <= 95; ++entry) scr.print(game.text(entry));
  for (int k = 2; k <= 13; ++k) scr.print(game.text(k == 5 || k == 9 ? 96 : 97));
  scr.print(game.text(text::kBoardRule));
  for (int i = 0; i < 3; ++i) scr.print(game.text(text::kBoardRow));
  scr.print(game.text(text::kBoardFoot));

  for (int k = 1; k <= kLabels; ++k) {
    const BoardLabel label = game.tables.label(k);
    scr.locate(label.row, label.column);
    scr.setColor(label.color, color::kBlack);
    scr.print(label.text);
  }

  drawSeatList(game);

  scr.locate(24, 21);
  scr.setColor(color::kLightGray, color::kBlack);
  scr.print("Press any key to return to game mode...");

  scr.setPages(0, 0);
}

void showBoardView(Game& game) {
  Screen& scr = game.screen;
  const GameState& s = game.state;
  const Display& page = scr.display();

  scr.setPages(kBoardPage, 0);
  scr.locate(23, 1, false);
  // Before the tokens, which may stand on the seat numbers.
  drawSeatList(game);

  // The tokens. Each one is looked for from its square's token spot to the right, over the
  // cells that are neither a bar block nor a blank (letters, frame lines, the digits of seats
  // drawn before it), so tokens sharing a square stand side by side in seat order.
  std::array<TokenMark, kSeats + 1> marks{};
  for (int p = 1; p <= s.seatCount; ++p) {
    const Square& sq = game.square(s.players[p].position);
    const int r = sq.tokenRow;
    const int c = sq.tokenColumn;
    int k = 0;
    Cell cell = page.cell(kBoardPage, r, c + k);
    // The board always has a free cell within the row; the edge check only guards a page
    // that was never built.
    while (cell.ch != kFullBlock && cell.ch != kBlank && c + k < Display::kCols) {
      ++k;
      cell = page.cell(kBoardPage, r, c + k);
    }
    marks[p] = TokenMark{cell.ch, cell.attr, k};
    setBlackOn(scr, cell.attr % 16);
    scr.locate(r, c + k);
    scr.print(std::string(1, std::to_string(p).back()));
  }

  scr.setColor(color::kWhite, color::kBlack);
  scr.locate(22, 70);
  scr.printUsing("$$###", s.freeParkingPot, false);

  scr.setColor(color::kLightGray, color::kBlack);
  scr.locate(13, 17);
  scr.printUsing("Houses Avail = ##", s.bank.housesLeft, false);
  scr.locate(14, 17);
  scr.printUsing("Hotels Avail = ##", s.bank.hotelsLeft, false);

  scr.setBrightBackgrounds();

  // The first twelve properties for sale, each a bar of its group's colour with the name
  // centred on it. Only property squares can carry the code 0.
  int n = 0;
  for (int sqNo = 1; sqNo <= kSquares && n < 12; ++sqNo) {
    if (!isForSale(s, sqNo)) continue;
    ++n;
    const Square& sq = game.square(sqNo);
    scr.locate(6 + n, 40);
    scr.setColor(sq.color, color::kBlack);
    scr.print(std::string(24, static_cast<char>(kFullBlock)));
    const int x =
        static_cast<int>(std::floor((24.0 - static_cast<double>(sq.name.size())) / 2.0 + 0.5));
    scr.locate(6 + n, 40 + x);
    setBlackOn(scr, sq.color);
    scr.print(sq.name);
  }

  scr.setPages(kBoardPage, kBoardPage);
  scr.locate(23, 1, false);
  scr.waitKey();

  scr.setPages(kBoardPage, 0);
  scr.locate(17, 1, false);

  // Give back what the tokens covered, character and colours exactly as they were.
  for (int p = 1; p <= s.seatCount; ++p) {
    const Square& sq = game.square(s.players[p].position);
    const TokenMark& mark = marks[p];
    scr.locate(sq.tokenRow, sq.tokenColumn + mark.columnOffset);
    setAttribute(scr, mark.savedAttribute);
    scr.print(std::string(1, static_cast<char>(mark.savedChar)));
  }

  scr.setColor(color::kLightGray, color::kBlack);
  for (int row = 7; row <= 18; ++row) {
    scr.locate(row, 40);
    scr.print(std::string(24, ' '));
  }

  scr.setPages(0, 0);
  scr.locate(kMessageTop, 1, false);
}

}  // namespace valdo
