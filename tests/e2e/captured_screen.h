#pragma once
// A terminal pane as tmux captured it with its attributes (capture-pane -e): the text of every
// cell and the look the program gave it, so that tests can read both back by row and column.
#include <string>
#include <string_view>
#include <vector>

namespace valdo::e2e {

struct ScreenCell {
  std::string ch = " ";  // one character, UTF-8
  int fg = -1;           // -1 the terminal's default, 0..255 a palette colour
  int bg = -1;
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool reverse = false;
  bool lineDrawing = false;  // drawn from the terminal's alternate (line-drawing) character set
};

class CapturedScreen {
 public:
  CapturedScreen(int width, int height);
  // Reads the output of `tmux capture-pane -p -e` for a pane of the given size.
  static CapturedScreen parse(std::string_view captured, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows and columns count from 1, as on the game's screen.
  const ScreenCell& cell(int row, int col) const;
  // `length` cells from (row, col), as UTF-8.
  std::string text(int row, int col, int length) const;
  // The whole row, trailing blanks included.
  std::string row(int r) const;
  // The row without its trailing blanks.
  std::string line(int r) const;
  bool contains(std::string_view text) const;
  // Every row, numbered, for failure messages.
  std::string dump() const;

 private:
  int width_;
  int height_;
  std::vector<ScreenCell> cells_;
};

}  // namespace valdo::e2e
