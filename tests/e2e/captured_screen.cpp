/*
 * Turns text captured from a tmux pane, escape sequences included, into a grid of cells that can
 * be queried by 1-based row and column. The parser walks the bytes once with a pen: colour,
 * attribute and character-set sequences change the pen, and printable characters are stamped with
 * its current state. Text lookups, searches and the dump all read back through the one
 * range-checked cell accessor.
 */
#include "e2e/captured_screen.h"

#include <cstdio>
#include <stdexcept>

namespace valdo::e2e {
namespace {

// The look that tmux's SGR sequences build up; it carries over from one line to the next.
struct Pen {
  ScreenCell look;
  bool shiftedOut = false;  // SO (Ctrl+N) selects the line-drawing set, SI (Ctrl+O) ends it
};

std::vector<int> sgrParameters(std::string_view text) {
  // Starting from a single 0 makes an empty list, as in "ESC [ m", a reset. Each separator opens
  // another 0 that digits then fill, so "1;31" gives {1, 31} and an omitted parameter counts as 0.
  std::vector<int> values(1, 0);
  bool any = false;
  for (char c : text) {
    if (c == ';' || c == ':') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      values.back() = values.back() * 10 + (c - '0');
      any = true;
    }
  }
  if (!any && values.size() == 1) return {0};
  return values;
}

void applySgr(Pen& pen, const std::vector<int>& p) {
  ScreenCell& l = pen.look;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    if (v == 0) {
      l = ScreenCell{};
    } else if (v == 1) {
      l.bold = true;
    } else if (v == 4) {
      l.underline = true;
    } else if (v == 5) {
      l.blink = true;
    } else if (v == 7) {
      l.reverse = true;
    } else if (v == 22) {
      l.bold = false;
    } else if (v == 24) {
      l.underline = false;
    } else if (v == 25) {
      l.blink = false;
    } else if (v == 27) {
      l.reverse = false;
    } else if (v >= 30 && v <= 37) {
      l.fg = v - 30;
    } else if (v >= 90 && v <= 97) {
      // Bright colours follow the eight plain ones: 94 becomes 12.
      l.fg = v - 90 + 8;
    } else if (v == 39) {
      l.fg = -1;
    } else if (v >= 40 && v <= 47) {
      l.bg = v - 40;
    } else if (v >= 100 && v <= 107) {
      l.bg = v - 100 + 8;
    } else if (v == 49) {
      l.bg = -1;
    } else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (v == 38 ? l.fg : l.bg) = p[i + 2];
      // Steps over the index and its introducer. Otherwise "38;5;1" would also switch on blink (5)
      // and bold (1).
      i += 2;
    } else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
      (v == 38 ? l.fg : l.bg) = 1000;  // direct colour: never used by the game
      i += 4;
    }
  }
}

std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A stray continuation byte counts as one character, so the parser still moves forward.
  return 1;
}

}  // namespace

CapturedScreen::CapturedScreen(int width, int height)
    : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height)) {}

CapturedScreen CapturedScreen::parse(std::string_view captured, int width, int height) {
  CapturedScreen screen(width, height);
  Pen pen;
  int row = 1;
  int col = 1;
  std::size_t i = 0;
  while (i < captured.size() && row <= height) {
    const auto c = static_cast<unsigned char>(captured[i]);
    if (c == '\n') {
      ++row;
      col = 1;
      ++i;
    } else if (c == 0x0E || c == 0x0F) {
      pen.shiftedOut = c == 0x0E;
      ++i;
    } else if (c == 0x1B) {
      if (i + 1 < captured.size() && captured[i + 1] == '[') {
        std::size_t end = i + 2;
        while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7E)) {
          ++end;
        }
        if (end < captured.size() && captured[end] == 'm') {
          applySgr(pen, sgrParameters(captured.substr(i + 2, end - i - 2)));
        }
        // Sequences other than SGR are skipped whole. An unterminated one puts i past the end,
        // which stops the loop.
        i = end + 1;
      } else if (i + 2 < captured.size() && (captured[i + 1] == '(' || captured[i + 1] == ')')) {
        // Designating a character set: "ESC ( 0" is line drawing, "ESC ( B" is ASCII.
        if (captured[i + 1] == '(') pen.shiftedOut = captured[i + 2] == '0';
        i += 3;
      } else {
        i += 2;
      }
    } else if (c < 0x20) {
      ++i;
    } else {
      const std::size_t n = std::min(utf8Length(c), captured.size() - i);
      // Characters beyond the width are consumed but dropped; they don't wrap, and only a newline
      // starts the next row.
      if (col <= width) {
        ScreenCell& cell = screen.cells_[static_cast<std::size_t>((row - 1) * width + col - 1)];
        // Overwrites the whole cell, so the character and the line-drawing flag must be set after
        // it.
        cell = pen.look;
        cell.ch = std::string(captured.substr(i, n));
        cell.lineDrawing = pen.shiftedOut;
      }
      ++col;
      i += n;
    }
  }
  return screen;
}

const ScreenCell& CapturedScreen::cell(int row, int col) const {
  if (row < 1 || row > height_ || col < 1 || col > width_) {
    throw std::out_of_range("cell " + std::to_string(row) + "," + std::to_string(col));
  }
  return cells_[static_cast<std::size_t>((row - 1) * width_ + col - 1)];
}

std::string CapturedScreen::text(int row, int col, int length) const {
  std::string out;
  // Stops at the right edge, so the result can be shorter than asked; a row or column below 1
  // throws from cell().
  for (int c = col; c < col + length && c <= width_; ++c) out += cell(row, c).ch;
  return out;
}

std::string CapturedScreen::row(int r) const {
  return text(r, 1, width_);
}

std::string CapturedScreen::line(int r) const {
  std::string out = row(r);
  // On a blank row the search returns npos, and npos + 1 wraps to 0, so everything is erased.
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

bool CapturedScreen::contains(std::string_view text) const {
  for (int r = 1; r <= height_; ++r) {
    // Rows are searched separately: text running over a row's end isn't found.
    if (row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string CapturedScreen::dump() const {
  std::string out;
  for (int r = 1; r <= height_; ++r) {
    char number[16];
    std::snprintf(number, sizeof number, "%2d|", r);
    out += number;
    out += row(r);
    out += "|\n";
  }
  return out;
}

}  // namespace valdo::e2e
