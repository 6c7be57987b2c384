#include "platform/display.h"

#include <algorithm>

namespace valdo {

Display::Display(bool color) : color_(color) {}

void Display::setColor(bool color) {
  color_ = color;
  ++changes_;
}

void Display::setPages(int active, int visible) {
  active_ = std::clamp(active, 0, kPages - 1);
  visible_ = std::clamp(visible, 0, kPages - 1);
  ++changes_;
}

void Display::locate(int row, int col) {
  Cursor& c = cursor();
  c.row = std::clamp(row, 1, kRows);
  c.col = std::clamp(col, 1, kCols);
  c.pendingWrap = false;
}

void Display::scrollUp() {
  Page& p = pages_[physical(active_)];
  for (int r = 0; r + 1 < kScrollBottom; ++r) p[r] = p[r + 1];
  const Cell blank{' ', attr_};
  p[kScrollBottom - 1].fill(blank);
  ++changes_;
}

void Display::lineFeed() {
  Cursor& c = cursor();
  c.pendingWrap = false;
  c.col = 1;
  if (c.row >= kScrollBottom) {
    scrollUp();
    c.row = kScrollBottom;
  } else {
    ++c.row;
  }
}

void Display::putChar(std::uint8_t ch) {
  Cursor& c = cursor();
  // A character written into column 80 leaves the cursor there; only the next character wraps.
  // So a line of exactly 80 characters followed by a line feed moves down one row, not two.
  if (c.pendingWrap) lineFeed();
  Cell& cell = pages_[physical(active_)][c.row - 1][c.col - 1];
  cell.ch = ch;
  cell.attr = attr_;
  ++changes_;
  if (c.col >= kCols) {
    cursor().pendingWrap = true;
  } else {
    ++c.col;
  }
}

void Display::eraseBack() {
  Cursor& c = cursor();
  if (c.pendingWrap) {
    c.pendingWrap = false;  // the last character is still under the cursor, in column 80
  } else if (c.col > 1) {
    --c.col;
  } else if (c.row > 1) {
    --c.row;
    c.col = kCols;
  } else {
    return;
  }
  Cell& cell = pages_[physical(active_)][c.row - 1][c.col - 1];
  cell.ch = ' ';
  cell.attr = attr_;
  ++changes_;
}

void Display::print(std::string_view text) {
  for (char ch : text) putChar(static_cast<std::uint8_t>(ch));
}

void Display::clear() {
  const Cell blank{' ', attr_};
  for (auto& row : pages_[physical(active_)]) row.fill(blank);
  Cursor& c = cursor();
  c = Cursor{};
  ++changes_;
}

Cell Display::cell(int page, int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return Cell{};
  return pages_[physical(page)][row - 1][col - 1];
}

}  // namespace valdo
