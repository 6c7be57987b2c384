#pragma once
// The colour text adapter as the game knows it: four pages of 25 x 80 cells, each cell a
// code-page-437 character and an attribute byte. The game writes to the active page while the
// player sees the visible one; a monochrome adapter has a single page that every page number
// means.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace valdo {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class Display {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kPages = 4;
  // Rows 1..24 scroll; row 25 is only reached by positioning the cursor there.
  static constexpr int kScrollBottom = 24;

  using Page = std::array<std::array<Cell, kCols>, kRows>;

  explicit Display(bool color = true);
  // A display that nobody looks at: the cursors, pages and colours work as always, but only
  // the cells of page `page` are kept (the one page the game reads back); writing to any other
  // page moves the cursor and changes nothing else. On a monochrome display, where every page
  // is the one page, everything is kept.
  struct KeepOnly {
    int page;
  };
  Display(bool color, KeepOnly keep);

  // Whether the cells written to `page` are kept.
  bool keepsCells(int page) const { return keep_ < 0 || physical(keep_) == physical(page); }

  void setColor(bool color);
  bool isColor() const { return color_; }

  void setPages(int active, int visible);
  int activePage() const { return active_; }
  int visiblePage() const { return visible_; }

  // Rows and columns count from 1, as everywhere in the game.
  void locate(int row, int col) {
    Cursor& c = cursor();
    c.row = row < 1 ? 1 : (row > kRows ? kRows : row);
    c.col = col < 1 ? 1 : (col > kCols ? kCols : col);
    c.pendingWrap = false;
  }
  int cursorRow() const { return cursor().row; }
  int cursorCol() const { return cursor().col; }
  // The cursor of the visible page: each page keeps its own, and the player sees this one.
  int visibleCursorRow() const { return cursors_[physical(visible_)].row; }
  int visibleCursorCol() const { return cursors_[physical(visible_)].col; }
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }

  void setAttr(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t attr() const { return attr_; }

  // With blinking on, the top attribute bit blinks the cell; with it off (the game's usual
  // mode) it selects a bright background.
  void setBlink(bool blink) { blink_ = blink; }
  bool blink() const { return blink_; }

  void putChar(std::uint8_t ch);
  void print(std::string_view cp437Text) {
    // Most texts stay within the row: their cells are written, when the page keeps them, and
    // the cursor moves on, without the wrapping and scrolling of printCells.
    Cursor& c = cursor();
    if (!c.pendingWrap && cp437Text.size() < static_cast<std::size_t>(kCols - c.col + 1)) {
      if (keepsActive()) writeRow(c, cp437Text);
      c.col += static_cast<int>(cp437Text.size());
      if (!cp437Text.empty()) ++changes_;
      return;
    }
    printCells(cp437Text);
  }
  // Moves the cursor as printing `count` characters would, wraps and scrolling included, and
  // writes no cell: all that printing does on a page whose cells are not kept. A printer that
  // knows only the length of its text uses it there instead of making the text.
  void moveAsPrinting(std::size_t count);
  // Writes `count` copies of `ch` in the current attribute from (row, col), cut at column 80,
  // on each row from `top` to `bottom`, and leaves the cursor where it was.
  void fill(int top, int bottom, int col, int count, std::uint8_t ch) {
    // On a page whose cells are not kept a fill only counts as a change: the message area is
    // cleared many times a turn.
    if (!keepsActive()) {
      if (top <= bottom && top <= kRows && bottom >= 1 && col >= 1 && col <= kCols && count >= 1)
        ++changes_;
      return;
    }
    fillCells(top, bottom, col, count, ch);
  }
  void lineFeed();
  // Takes back the last character printed, as a line editor does: the cell before the cursor
  // becomes a blank and the cursor moves onto it (up to the end of the row above when the
  // typing had wrapped).
  void eraseBack();
  void clear();

  // Puts back every cell of a page as `content` holds them (a copy taken with page()).
  void restorePage(int page, const Page& content);

  Cell cell(int page, int row, int col) const;
  const Page& page(int page) const { return pages_[physical(page)]; }
  const Page& visible() const { return pages_[physical(visible_)]; }

  // Counts every change to any page, so a renderer can skip work when nothing changed.
  std::uint64_t changes() const { return changes_; }

 private:
  struct Cursor {
    int row = 1;
    int col = 1;
    bool pendingWrap = false;
  };
  int physical(int page) const { return color_ ? (page & 3) : 0; }
  bool keepsActive() const { return keepsCells(active_); }
  Cursor& cursor() { return cursors_[physical(active_)]; }
  const Cursor& cursor() const { return cursors_[physical(active_)]; }
  void scrollUp();
  void printCells(std::string_view cp437Text);
  void fillCells(int top, int bottom, int col, int count, std::uint8_t ch);
  // The text's cells from the cursor on, within its row, in the current attribute.
  void writeRow(const Cursor& c, std::string_view cp437Text) {
    Cell* cells = &pages_[physical(active_)][c.row - 1][c.col - 1];
    for (std::size_t i = 0; i < cp437Text.size(); ++i) {
      cells[i].ch = static_cast<std::uint8_t>(cp437Text[i]);
      cells[i].attr = attr_;
    }
  }

  std::array<Page, kPages> pages_{};
  std::array<Cursor, kPages> cursors_{};
  bool color_ = true;
  int keep_ = -1;  // every page
  int active_ = 0;
  int visible_ = 0;
  bool cursorVisible_ = true;
  bool blink_ = true;
  std::uint8_t attr_ = 0x07;
  std::uint64_t changes_ = 0;

  // The last fill, and the count of changes right after it: the same fill again with nothing
  // changed since finds every cell as it would leave it. (The message area is cleared many
  // times a turn, mostly when it is clear already.)
  struct FillDone {
    int page = -1, top = 0, bottom = 0, col = 0, count = 0;
    std::uint8_t ch = 0, attr = 0;
    bool operator==(const FillDone&) const = default;
  };
  FillDone lastFill_;
  std::uint64_t changesAfterFill_ = 0;
};

}  // namespace valdo
