#include "platform/terminal/terminal_screen.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal/signal_watch.h"

namespace valdo {
namespace {

// A string capability of the terminal's description, or nothing.
std::string capability(const char* name) {
  std::string copy(name);  // tigetstr takes a mutable name
  const char* value = tigetstr(copy.data());
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// The keys of the PC keyboard as the description names them. Only sequences that start with
// Esc are taken: a description's Backspace or Enter must not change what plain bytes mean.
TerminalKeys keysOfDescription() {
  struct Named {
    const char* capability;
    int scanCode;
  };
  static constexpr Named kNamed[] = {
      {"kf1", scan::kF1},      {"kf2", scan::kF1 + 1},   {"kf3", scan::kF1 + 2},
      {"kf4", scan::kF1 + 3},  {"kf5", scan::kF1 + 4},   {"kf6", scan::kF1 + 5},
      {"kf7", scan::kF1 + 6},  {"kf8", scan::kF1 + 7},   {"kf9", scan::kF1 + 8},
      {"kf10", scan::kF1 + 9}, {"kf11", scan::kF11},     {"kf12", scan::kF12},
      {"kcuu1", scan::kUp},    {"kcud1", scan::kDown},   {"kcub1", scan::kLeft},
      {"kcuf1", scan::kRight}, {"khome", scan::kHome},   {"kend", scan::kEnd},
      {"kpp", scan::kPgUp},    {"knp", scan::kPgDn},     {"kich1", scan::kIns},
      {"kdch1", scan::kDel},   {"kcbt", scan::kBackTab},
  };
  TerminalKeys keys;
  for (const Named& n : kNamed) {
    const std::string bytes = capability(n.capability);
    if (bytes.size() < 2 || bytes[0] != '\x1b') continue;
    keys.push_back({bytes, std::string{'\0', static_cast<char>(n.scanCode)}});
  }
  return keys;
}

}  // namespace

TerminalScreen::TerminalScreen() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  std::setlocale(LC_ALL, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  termios found{};
  const bool haveFound = ::tcgetattr(STDIN_FILENO, &found) == 0;
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal \"") + (term ? term : "") +
                             "\" (check TERM)");
  }
  set_term(screen_);
  char cup[] = "cup";
  const char* moveCursor = tigetstr(cup);
  if (moveCursor == nullptr || moveCursor == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("the terminal \"") + (term ? term : "") +
                             "\" cannot place the cursor");
  }
  // Should the program be ended while it computes and cannot take the normal way out, the
  // handler puts back the modes found and leaves the alternate screen with the cursor shown.
  if (haveFound) {
    SignalWatch::setEmergencyRestore(
        found, capability("sgr0") + capability("cnorm") + capability("rmcup"));
  }
  // cbreak, not raw: Ctrl+C and the other signal keys keep working and end the program
  // through its normal way out.
  cbreak();
  noecho();
  nonl();
  // Keys are read from the terminal directly, so curses must never hold back an update
  // because input is waiting.
  typeahead(-1);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  // Ctrl+S, Ctrl+Q and Ctrl+V are keys, not flow control or quoting.
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  if (has_colors() && start_color() == OK) {
    depth_ = colorDepthFor(COLORS);
    maxPairs_ = COLOR_PAIRS;
  }
  input_ = {keysOfDescription(), unicode_};
  const char* fullRedraw = std::getenv("VALDO_FULL_REDRAW");
  fullRedraw_ = fullRedraw != nullptr && std::strcmp(fullRedraw, "1") == 0;
  // Light backgrounds in greys need reverse video; a terminal that lacks it usually has a
  // standout mode that looks the same.
  const attr_t attributes = term_attrs();
  standoutForReverse_ = (attributes & A_REVERSE) == 0 && (attributes & A_STANDOUT) != 0;
}

TerminalScreen::~TerminalScreen() {
  if (screen_ == nullptr) return;
  curs_set(1);
  endwin();
  delscreen(screen_);
}

bool TerminalScreen::largeEnough() const {
  return LINES >= Display::kRows && COLS >= Display::kCols;
}

void TerminalScreen::resize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);
  valid_ = false;
}

short TerminalScreen::pairFor(int fg, int bg) {
  short& pair = pairs_[static_cast<std::size_t>((fg & 15) * 16 + (bg & 15))];
  if (pair != 0) return pair;
  if (nextPair_ >= maxPairs_) {
    // Out of pairs: the nearest colours that already have one, or the default.
    if (bg >= 8) return pairFor(fg, bg - 8);
    if (fg >= 8) return pairFor(fg - 8, bg);
    return 0;
  }
  if (init_pair(nextPair_, static_cast<short>(terminalColor(fg, depth_)),
                static_cast<short>(terminalColor(bg, depth_))) != OK) {
    return 0;
  }
  pair = nextPair_++;
  return pair;
}

void TerminalScreen::putCell(int row, int col, Cell cell, bool blinkMode, bool colorDisplay) {
  CellLook look = lookOf(cell.attr, blinkMode, colorDisplay, depth_);
  constexpr std::uint8_t kFullBlock = 0xDB;
  bool blank = false;
  if (cell.ch == kFullBlock) {
    if (const std::optional<CellLook> reversed = fullBlockAsBlank(look, unicode_)) {
      look = *reversed;
      blank = true;
    }
  }
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.blink) attrs |= A_BLINK;
  if (look.reverse) attrs |= standoutForReverse_ ? A_STANDOUT : A_REVERSE;
  if (look.underline) attrs |= A_UNDERLINE;
  const short pair = look.useColor ? pairFor(look.fg, look.bg) : 0;
  wchar_t text[CCHARW_MAX + 1] = {L' ', L'\0'};
  if (!look.hidden && !blank) {
    if (unicode_) {
      text[0] = static_cast<wchar_t>(cp437ToUnicode(cell.ch));
    } else {
      const NarrowGlyph glyph = narrowGlyph(cell.ch);
      if (glyph.acs) {
        // The line-drawing set as curses knows it for this terminal.
        attr_t acsAttrs = 0;
        short acsPair = 0;
        getcchar(NCURSES_WACS(static_cast<unsigned char>(glyph.ch)), text, &acsAttrs, &acsPair,
                 nullptr);
        attrs |= acsAttrs;
      } else {
        text[0] = static_cast<wchar_t>(static_cast<unsigned char>(glyph.ch));
      }
    }
  }
  cchar_t out{};
  setcchar(&out, text, attrs, pair, nullptr);
  // The bottom right cell of a window of exactly 80 x 25 reports an error because the cursor
  // cannot move on, but the character is placed.
  mvwadd_wch(stdscr, row, col, &out);
}

void TerminalScreen::draw(const Display& display, bool force) {
  const bool cells = force || !valid_ || &display != shown_ || display.changes() != shownChanges_ ||
                     display.blink() != shownBlink_ || display.isColor() != shownColor_;
  if (cells) {
    if (force || !valid_) werase(stdscr);
    const Display::Page& page = display.visible();
    for (int r = 0; r < Display::kRows; ++r) {
      for (int c = 0; c < Display::kCols; ++c) {
        putCell(r, c, page[r][c], display.blink(), display.isColor());
      }
    }
    if (fullRedraw_) clearok(curscr, TRUE);
    if (force || !valid_) statusShown_ = false;
    valid_ = true;
    shown_ = &display;
    shownChanges_ = display.changes();
    shownBlink_ = display.blink();
    shownColor_ = display.isColor();
  }
  const int mode = display.cursorVisible() ? 1 : 0;
  const int row = display.visibleCursorRow() - 1;
  const int col = display.visibleCursorCol() - 1;
  const bool cursor =
      mode != cursorMode_ || (mode == 1 && (row != cursorRow_ || col != cursorCol_));
  const bool status = !statusShown_ && LINES > Display::kRows;
  if (!cells && !cursor && !status) return;
  if (status) {
    std::string line = status_.substr(0, static_cast<std::size_t>(std::min(COLS, 80)));
    line.resize(static_cast<std::size_t>(std::min(COLS, 80)), ' ');
    wattrset(stdscr, A_NORMAL);
    mvwaddnstr(stdscr, Display::kRows, 0, line.c_str(), static_cast<int>(line.size()));
    statusShown_ = true;
  }
  if (mode != cursorMode_) {
    curs_set(mode);
    cursorMode_ = mode;
  }
  cursorRow_ = row;
  cursorCol_ = col;
  wmove(stdscr, row, col);
  wrefresh(stdscr);
}

void TerminalScreen::setStatusLine(std::string text) {
  if (text == status_) return;
  status_ = std::move(text);
  statusShown_ = false;
}

void TerminalScreen::showTooSmall() {
  werase(stdscr);
  const std::string lines[] = {
      "Please make the window at least 80 x 25",
      "(it is " + std::to_string(COLS) + " x " + std::to_string(LINES) + " now)",
  };
  int row = 0;
  for (const std::string& line : lines) {
    // Break the text where the window is narrower than it.
    for (std::size_t at = 0; at < line.size() && row < LINES; ++row) {
      const std::size_t width = static_cast<std::size_t>(COLS > 0 ? COLS : 1);
      std::size_t take = std::min(width, line.size() - at);
      if (at + take < line.size()) {
        const std::size_t space = line.rfind(' ', at + take);
        if (space != std::string::npos && space > at) take = space - at + 1;
      }
      mvwaddnstr(stdscr, row, 0, line.c_str() + at, static_cast<int>(take));
      at += take;
    }
  }
  if (cursorMode_ != 0) {
    curs_set(0);
    cursorMode_ = 0;
  }
  valid_ = false;
  wrefresh(stdscr);
}

void TerminalScreen::bell() {
  ::beep();
}

void TerminalScreen::suspend() {
  if (suspended_) return;
  // endwin leaves the alternate screen, shows the cursor and puts back the modes found at the
  // start; curses remembers the program's own modes for the way back.
  endwin();
  suspended_ = true;
}

void TerminalScreen::resume() {
  if (suspended_) {
    // Modes the player set with stty while the game was stopped are kept for the end.
    def_shell_mode();
    termios modes{};
    if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
      SignalWatch::setEmergencyRestore(
          modes, capability("sgr0") + capability("cnorm") + capability("rmcup"));
    }
    suspended_ = false;
  } else {
    // Stopped from outside: the shell may have put its own modes on the terminal meanwhile.
    reset_prog_mode();
  }
  // The next refresh goes back to the alternate screen and the program's modes; the window
  // may have changed size while the game was stopped.
  resize();
  // The cursor is set again at the next draw.
  cursorMode_ = -1;
}

}  // namespace valdo
