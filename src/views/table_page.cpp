#include "views/table_page.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "core/game.h"
#include "views/listing.h"

namespace valdo {
namespace {

// The table takes columns 1 to 38, the lines 40 to 80: the seat's number, a blank and the row
// of the message area.
constexpr int kLogColumn = 40;
constexpr int kLastTableRow = 24;
// The newest lines of the story, rows 2 to 21.
constexpr std::ptrdiff_t kLogLines = 20;

// What a deed carries, in the three columns the short form of the listing uses.
std::string deedNote(const GameState& s, int sq) {
  const Deed& deed = s.deeds[sq];
  if (s.isMortgaged(sq)) return "MTG";
  if (deed.buildings == 5) return "HTL";
  if (deed.buildings >= 1) return " " + std::to_string(deed.buildings) + "h";
  return "";
}

class TableWriter {
 public:
  explicit TableWriter(Screen& scr) : scr_(scr) {}
  // False once the rows are used up (a long game of five seats); the last row then says so.
  bool line(int col, int color, std::string_view text) {
    if (row_ > kLastTableRow) {
      if (!cut_) {
        cut_ = true;
        scr_.setColor(color::kLightGray, color::kBlack);
        scr_.locate(kLastTableRow, 1);
        scr_.print(std::string(kLogColumn - 2, ' '));
        scr_.locate(kLastTableRow, 3);
        scr_.print("...");
      }
      return false;
    }
    scr_.setColor(color, color::kBlack);
    scr_.locate(row_, col);
    // Up to column 38, leaving a blank column before the lines.
    scr_.print(text.substr(0, static_cast<std::size_t>(kLogColumn - 1 - col)));
    return true;
  }
  Screen& screen() { return scr_; }
  int row() const { return row_; }
  void next() { ++row_; }

 private:
  Screen& scr_;
  int row_ = 2;
  bool cut_ = false;
};

void drawSeat(Game& game, TableWriter& out, int p, int worth) {
  const GameState& s = game.state;
  const Player& pl = s.players[p];
  Screen& scr = out.screen();
  if (!out.line(1, 15, std::to_string(p) + " " + pl.name.substr(0, 10))) return;
  scr.locate(out.row(), 14);
  scr.printUsing("$$#####", pl.cash, false);
  scr.locate(out.row(), 22);
  scr.printUsing("WORTH $$######", worth, false);
  out.next();

  // Where the seat stands, and its get-out-of-jail-free cards from column 27; a long square
  // name is shortened to leave them room.
  constexpr std::size_t kCardsAt = 24;
  const std::string& square = game.square(pl.position).name;
  std::string where = pl.inJail == 1 ? "IN JAIL" : "ON " + square;
  if (pl.jailCards > 0) {
    if (where.size() >= kCardsAt) where = "ON " + shortDeedName(square);
    where.resize(kCardsAt, ' ');
    where += std::to_string(pl.jailCards) + (pl.jailCards == 1 ? " JAIL CARD" : " JAIL CARDS");
  }
  if (!out.line(3, 7, where)) return;
  out.next();

  // Two deeds to a row, each the short name and its note.
  const int deeds = std::min(pl.propertyCount, kSquares);
  for (int i = 1; i <= deeds; i += 2) {
    std::string text;
    for (int k = i; k <= std::min(i + 1, deeds); ++k) {
      const int sq = pl.holdings[k];
      std::string one = shortDeedName(game.square(sq).name);
      one.resize(12, ' ');
      one += deedNote(s, sq);
      one.resize(18, ' ');
      text += one;
    }
    if (!out.line(3, 7, text)) return;
    out.next();
  }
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

  TableWriter out(scr);
  for (int p = 1; p <= s.seatCount; ++p) drawSeat(game, out, p, worth[p]);

  scr.setColor(color::kLightGray, color::kBlack);
  const auto& lines = scr.feed().lines();
  int r = 2;
  for (auto line = lines.end() - std::min<std::ptrdiff_t>(kLogLines, std::ssize(lines));
       line != lines.end(); ++line) {
    scr.locate(r++, kLogColumn);
    std::string text = std::to_string(line->seat) + " " + line->text;
    if (line->answered) text += " " + line->answer;
    scr.print(text.substr(0, Display::kCols - kLogColumn + 1));
  }
  scr.locate(23, kLogColumn);
  scr.setColor(color::kWhite, color::kBlack);
  scr.print("PRESS ANY KEY TO RETURN...");
  scr.locate(23, kLogColumn + 26, false);
  scr.waitKey();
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
