#include "platform/display.h"

#include <algorithm>
#include <cstring>

namespace valdo {

namespace {

// The characters with the attribute into consecutive cells. The text never lies in the pages,
// and saying so lets the compiler write many cells at a time.
void writeCells(Cell* __restrict cells, const char* __restrict text, std::size_t count,
                std::uint8_t attr) {
  for (std::size_t i = 0; i < count; ++i) {
    cells[i].ch = static_cast<std::uint8_t>(text[i]);
    cells[i].attr = attr;
  }
}

}  // namespace

Display::Display(bool color) : color_(color) {}

Display::Display(bool color, KeepOnly keep)
    : color_(color), keep_(std::clamp(keep.page, 0, kPages - 1)) {}

void Display::setColor(bool color) {
  color_ = color;
  ++changes_;
}

void Display::setPages(int active, int visible) {
  active_ = std::clamp(active, 0, kPages - 1);
  visible_ = std::clamp(visible, 0, kPages - 1);
  ++changes_;
}

void Display::scrollUp() {
  ++changes_;
  if (!keepsActive()) return;
  Page& p = pages_[physical(active_)];
  for (int r = 0; r + 1 < kScrollBottom; ++r) p[r] = p[r + 1];
  const Cell blank{' ', attr_};
  p[kScrollBottom - 1].fill(blank);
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
  if (keepsActive()) {
    Cell& cell = pages_[physical(active_)][c.row - 1][c.col - 1];
    cell.ch = ch;
    cell.attr = attr_;
  }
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
  if (keepsActive()) {
    Cell& cell = pages_[physical(active_)][c.row - 1][c.col - 1];
    cell.ch = ' ';
    cell.attr = attr_;
  }
  ++changes_;
}

void Display::printCells(std::string_view text) {
  // Row by row: the same cells and cursor as putChar for each character, without working out
  // the page and the cursor again for every one of them.
  const bool keep = keepsActive();
  std::size_t next = 0;
  while (next < text.size()) {
    Cursor& c = cursor();
    if (c.pendingWrap) lineFeed();
    const std::size_t room = static_cast<std::size_t>(kCols - c.col + 1);
    const std::size_t count = std::min(room, text.size() - next);
    if (keep)
      writeCells(&pages_[physical(active_)][c.row - 1][c.col - 1], text.data() + next, count,
                 attr_);
    next += count;
    if (count == room) {
      c.col = kCols;
      c.pendingWrap = true;
    } else {
      c.col += static_cast<int>(count);
    }
  }
  if (!text.empty()) ++changes_;
}

void Display::moveAsPrinting(std::size_t count) {
  // printCells without the cells.
  std::size_t next = 0;
  while (next < count) {
    Cursor& c = cursor();
    if (c.pendingWrap) lineFeed();
    const std::size_t room = static_cast<std::size_t>(kCols - c.col + 1);
    const std::size_t n = std::min(room, count - next);
    next += n;
    if (n == room) {
      c.col = kCols;
      c.pendingWrap = true;
    } else {
      c.col += static_cast<int>(n);
    }
  }
  if (count != 0) ++changes_;
}

void Display::fillCells(int top, int bottom, int col, int count, std::uint8_t ch) {
  top = std::max(top, 1);
  bottom = std::min(bottom, kRows);
  const int last = std::min(kCols, col + count - 1);
  if (top > bottom || col < 1 || last < col) return;
  const FillDone fill{physical(active_), top, bottom, col, count, ch, attr_};
  if (fill == lastFill_ && changes_ == changesAfterFill_) return;
  // One row's worth made once, four cells to a word, and copied to each row.
  const Cell blank{ch, attr_};
  std::uint16_t unit;
  std::memcpy(&unit, &blank, sizeof unit);
  const std::uint64_t four = unit * 0x0001000100010001ULL;
  std::array<std::uint64_t, kCols / 4> line;
  line.fill(four);
  const std::size_t bytes = static_cast<std::size_t>(last - col + 1) * sizeof(Cell);
  Page& page = pages_[fill.page];
  for (int row = top; row <= bottom; ++row)
    std::memcpy(static_cast<void*>(&page[row - 1][col - 1]), line.data(), bytes);
  ++changes_;
  lastFill_ = fill;
  changesAfterFill_ = changes_;
}

void Display::clear() {
  const Cell blank{' ', attr_};
  if (keepsActive()) {
    for (auto& row : pages_[physical(active_)]) row.fill(blank);
  }
  Cursor& c = cursor();
  c = Cursor{};
  ++changes_;
}

void Display::restorePage(int page, const Page& content) {
  pages_[physical(page)] = content;
  ++changes_;
}

Cell Display::cell(int page, int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return Cell{};
  return pages_[physical(page)][row - 1][col - 1];
}

}  // namespace valdo
