#pragma once
// The picture side of the terminal: ncursesw in the terminal's alternate screen, the visible
// page copied into it cell by cell, and a request to enlarge a window that is too small.
// What the terminal can show (colours, attributes, line drawing) is read from its terminfo
// entry and the locale, never guessed from its name. A window larger than 80 x 25 shows the
// page in its top left corner, where the cursor addressing of every terminal starts.
// curses.h stays inside terminal_screen.cpp: its macros must not meet the rest of the code.
#include <array>
#include <cstdint>
#include <string>

#include "platform/display.h"
#include "platform/terminal/cell_look.h"
#include "platform/terminal/key_decoder.h"

struct screen;  // ncurses' SCREEN

namespace valdo {

// Throws, with the message the game gives, when standard input and output are not a terminal
// that the game can use (no terminal, a TERM without a description, no cursor placement).
// Checked before anything that has effects outside the terminal, such as creating a file.
void checkTerminal();

class TerminalScreen {
 public:
  // Takes over the terminal on standard input and output; throws std::runtime_error when
  // there is none that curses can use.
  TerminalScreen();
  // Gives the terminal back as it was.
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // The sequences the terminal's description gives for its function, cursor and editing keys,
  // and the character set of the locale.
  const TerminalInput& input() const { return input_; }

  // Whether the window holds the 80 x 25 page.
  bool largeEnough() const;
  // Takes the new window size after SIGWINCH; the next draw repaints everything.
  void resize();
  // Shows the visible page and the cursor; does nothing when nothing changed since the last
  // draw, unless `force`.
  void draw(const Display& display, bool force);
  // A line of plain ASCII text for the row below the page, shown when the window has that row
  // (a network game says there whom it waits on); empty for none.
  void setStatusLine(std::string text);
  // Replaces the picture with the request to make the window larger.
  void showTooSmall();
  void bell();

  // Gives the terminal back for a stop (Ctrl+Z): main screen, cursor and modes as they were.
  void suspend();
  // Takes the terminal again after the program was continued, whether it gave the terminal
  // back first (suspend) or was stopped from outside; the next draw repaints everything.
  void resume();

 private:
  void putCell(int row, int col, Cell cell, bool blinkMode, bool colorDisplay);
  short pairFor(int fg, int bg);

  ::screen* screen_ = nullptr;
  ColorDepth depth_ = ColorDepth::None;
  bool unicode_ = true;
  bool suspended_ = false;
  bool standoutForReverse_ = false;  // the terminal has standout but no reverse video
  // VALDO_FULL_REDRAW=1: every update repaints the whole screen, the yardstick against which
  // the benchmark measures what the minimal updates save.
  bool fullRedraw_ = false;
  TerminalInput input_;
  int maxPairs_ = 0;
  short nextPair_ = 1;
  std::array<short, 256> pairs_{};  // by PC foreground * 16 + background; 0 = not made yet

  // What the terminal shows now.
  bool valid_ = false;
  const Display* shown_ = nullptr;
  std::uint64_t shownChanges_ = 0;
  bool shownBlink_ = false;
  bool shownColor_ = false;
  std::string status_;
  bool statusShown_ = false;  // status_ is on the screen as it stands
  int cursorMode_ = -1;       // as last given to curs_set
  int cursorRow_ = 0;
  int cursorCol_ = 0;
};

}  // namespace valdo
