#include "views/table_page.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "core/game.h"
#include "views/listing.h"

namespace valdo {
namespace {

// The table takes columns 1 to 38 of rows 2 to 24, the story columns 40 to 80 of rows 2 to 22;
// row 25 tells what the bank and the Free Parking pot hold.
constexpr int kLogColumn = 40;
constexpr int kLogWidth = Display::kCols - kLogColumn + 1;
constexpr int kFirstRow = 2;
constexpr int kLastTableRow = 24;
constexpr int kLastLogRow = 22;
constexpr int kLogRows = kLastLogRow - kFirstRow + 1;
constexpr int kBankRow = 25;
// The seat's lines begin at column 3, under its name.
constexpr int kSeatIndent = 3;

// What a deed carries, in the three columns the short form of the listing uses.
std::string deedNote(const GameState& s, int sq) {
  const Deed& deed = s.deeds[sq];
  if (s.isMortgaged(sq)) return "MTG";
  if (deed.buildings == 5) return "HTL";
  if (deed.buildings >= 1) return " " + std::to_string(deed.buildings) + "h";
  return "";
}

// How the deeds are laid out: two to a row under the seat's name with names of 11 characters,
// or, when five seats hold so many deeds that the rows would run out, three to a row from the
// first column with names of 8.
struct DeedLayout {
  int perRow;
  int column;
  std::size_t nameWidth;
  std::size_t cellWidth;
};
constexpr DeedLayout kTwoToARow{2, 3, 11, 18};
constexpr DeedLayout kThreeToARow{3, 1, 8, 13};

int rowsNeeded(const GameState& s, const DeedLayout& layout) {
  int rows = 0;
  for (int p = 1; p <= s.seatCount; ++p) {
    const int deeds = std::min(s.players[p].propertyCount, kSquares);
    rows += 2 + (deeds + layout.perRow - 1) / layout.perRow;
  }
  return rows;
}

void put(Screen& scr, int row, int col, int color, std::string_view text, int lastCol) {
  scr.setColor(color, color::kBlack);
  scr.locate(row, col);
  scr.print(text.substr(0, static_cast<std::size_t>(std::max(0, lastCol - col + 1))));
}

// The seat's header, where it stands with its jail cards, and its deeds; returns the next row.
int drawSeat(Game& game, int row, int p, int worth, const DeedLayout& layout) {
  const GameState& s = game.state;
  const Player& pl = s.players[p];
  Screen& scr = game.screen;
  constexpr int kEnd = kLogColumn - 2;
  if (row > kLastTableRow) return row;
  put(scr, row, 1, color::kWhite, std::to_string(p) + " " + pl.name.substr(0, 10), kEnd);
  scr.locate(row, 14);
  scr.printUsing("$$#####", pl.cash, false);
  scr.locate(row, 22);
  scr.printUsing("WORTH $$######", worth, false);
  // The seat whose turn it is, pointed at as the options screen points at its line.
  if (p == s.currentPlayer) put(scr, row, 37, color::kYellow, "<-", kEnd);
  ++row;

  // Where the seat stands, and its get-out-of-jail-free cards from column 27; a long square
  // name is shortened to leave them room.
  constexpr std::size_t kCardsAt = 24;
  std::string where = pl.inJail == 1         ? "IN JAIL"
                      : pl.position == kJail ? squareTitle(game, kJail)
                                             : "ON " + squareTitle(game, pl.position);
  if (pl.jailCards > 0) {
    if (where.size() >= kCardsAt) where = "ON " + shortDeedName(squareTitle(game, pl.position));
    where.resize(kCardsAt, ' ');
    where += std::to_string(pl.jailCards) + (pl.jailCards == 1 ? " JAIL CARD" : " JAIL CARDS");
  }
  if (row > kLastTableRow) return row;
  put(scr, row++, kSeatIndent, color::kLightGray, where, kEnd);

  const int deeds = std::min(pl.propertyCount, kSquares);
  for (int i = 1; i <= deeds && row <= kLastTableRow; i += layout.perRow) {
    std::string text;
    for (int k = i; k <= std::min(i + layout.perRow - 1, deeds); ++k) {
      const int sq = pl.holdings[k];
      std::string one = shortDeedName(game.square(sq).name, layout.nameWidth);
      one.resize(layout.nameWidth + 1, ' ');
      one += deedNote(s, sq);
      one.resize(layout.cellWidth, ' ');
      text += one;
    }
    put(scr, row++, layout.column, color::kLightGray, text, kEnd);
  }
  return row;
}

// The lines that tell nothing: the turn greeting, the invitation to press a key, the point
// under a card's text.
bool isFiller(const FeedLine& line) {
  return line.text == "OK" || line.text == "PRESS ANY KEY TO CONTINUE" || line.text == ".";
}

std::string withAnswer(const FeedLine& line) {
  if (!line.answered) return line.text;
  if (line.answer == "Y") return line.text + " YES";
  if (line.answer == "N") return line.text + " NO";
  return line.answer.empty() ? line.text : line.text + " " + line.answer;
}

// The story as rows of the page, oldest first: the seat's number (as the seats are numbered
// now; "-" for a seat that has left the game) and the line, a line too long for the columns
// continued on the next rows.
struct LogRow {
  std::string text;
  bool told;  // a line only told, never shown (a throw)
};
std::vector<LogRow> logRows(const MessageFeed& feed) {
  std::vector<LogRow> rows;
  for (const FeedLine& line : feed.lines()) {
    if (isFiller(line)) continue;
    const std::string seat =
        line.seat == MessageFeed::kSeatGone ? std::string("-") : std::to_string(line.seat);
    std::string text = seat + " " + withAnswer(line);
    constexpr std::size_t kWidth = kLogWidth;
    constexpr std::string_view kGoOn = "  ";
    rows.push_back({text.substr(0, kWidth), line.logOnly});
    for (std::size_t at = kWidth; at < text.size(); at += kWidth - kGoOn.size()) {
      rows.push_back({std::string(kGoOn) + text.substr(at, kWidth - kGoOn.size()), line.logOnly});
    }
  }
  return rows;
}

// Rows `first` onwards of the story, as many as the page has room for.
void drawLog(Screen& scr, const std::vector<LogRow>& rows, std::size_t first) {
  scr.setColor(color::kLightGray, color::kBlack);
  scr.display().fill(kFirstRow, kLastLogRow, kLogColumn, kLogWidth, ' ');
  for (int r = 0; r < kLogRows && first + static_cast<std::size_t>(r) < rows.size(); ++r) {
    const LogRow& row = rows[first + static_cast<std::size_t>(r)];
    put(scr, kFirstRow + r, kLogColumn, row.told ? color::kCyan : color::kLightGray, row.text,
        Display::kCols);
  }
}

void drawBank(Game& game) {
  const GameState& s = game.state;
  Screen& scr = game.screen;
  scr.setColor(color::kLightGray, color::kBlack);
  scr.locate(kBankRow, 1);
  scr.printUsing("FREE PARKING $$#####", s.freeParkingPot, false);
  scr.printUsing("    THE BANK HAS ## HOUSES", s.bank.housesLeft, false);
  scr.printUsing(" AND ## HOTELS", s.bank.hotelsLeft, false);
}

}  // namespace

void showTablePage(Game& game, const SeatWorths& worth) {
  Screen& scr = game.screen;
  Display& d = scr.display();
  const GameState& s = game.state;

  // Everything the page covers, to be put back exactly.
  const int active = d.activePage();
  const int visible = d.visiblePage();
  const Display::Page saved = d.page(visible);
  const std::uint8_t attr = d.attr();
  const bool blink = d.blink();
  const bool cursorVisible = d.cursorVisible();
  scr.setPages(visible, visible);
  const int row = d.cursorRow();
  const int col = d.cursorCol();

  scr.setColor(color::kLightGray, color::kBlack);
  scr.clearScreen();
  scr.locate(1, 1, false);
  scr.setColor(color::kWhite, color::kBlack);
  scr.print("THE TABLE");
  scr.locate(1, kLogColumn);
  scr.print("THE LAST MESSAGES");

  const DeedLayout& layout =
      rowsNeeded(s, kTwoToARow) <= kLastTableRow - kFirstRow + 1 ? kTwoToARow : kThreeToARow;
  int next = kFirstRow;
  for (int p = 1; p <= s.seatCount; ++p) next = drawSeat(game, next, p, worth[p], layout);
  drawBank(game);

  // The story, newest last; the arrows and the page keys go back and forth in it, and any
  // other key ends the page.
  const std::vector<LogRow> rows = logRows(scr.feed());
  const std::size_t last = rows.size() > kLogRows ? rows.size() - kLogRows : 0;
  std::size_t first = last;
  scr.setColor(color::kWhite, color::kBlack);
  if (last > 0) {
    scr.locate(23, kLogColumn);
    scr.print("PGUP PGDN \x18 \x19 TO SCROLL");
    scr.locate(24, kLogColumn);
    scr.print("ANY OTHER KEY TO RETURN...");
    scr.locate(24, kLogColumn + 26, false);
  } else {
    scr.locate(23, kLogColumn);
    scr.print("PRESS ANY KEY TO RETURN...");
    scr.locate(23, kLogColumn + 26, false);
  }
  for (;;) {
    drawLog(scr, rows, first);
    scr.locate(last > 0 ? 24 : 23, kLogColumn + 26, false);
    const int code = keyCode(scr.waitKey());
    constexpr std::size_t kPage = kLogRows - 1;
    if (last == 0) break;
    if (code == scan::kUp) {
      first = first > 0 ? first - 1 : 0;
    } else if (code == scan::kDown) {
      first = std::min(first + 1, last);
    } else if (code == scan::kPgUp) {
      first = first > kPage ? first - kPage : 0;
    } else if (code == scan::kPgDn) {
      first = std::min(first + kPage, last);
    } else {
      break;
    }
  }
  scr.clearLastKey();

  d.restorePage(visible, saved);
  d.locate(row, col);
  scr.setPages(active, visible);
  d.setAttr(attr);
  d.setBlink(blink);
  d.setCursorVisible(cursorVisible);
  // The page was cleared, and the game screen's watch with it.
  watchGameScreen(game);
}

}  // namespace valdo
