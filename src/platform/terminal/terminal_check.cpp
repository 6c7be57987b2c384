// Whether the terminal can be used, asked of its description alone, before the screen is set up.
// Kept apart from the screen: the description's header names its capabilities as macros.
// The game's header comes first: the description's header defines names such as `bell`.
#include "platform/terminal/terminal_screen.h"
// clang-format off
#include <curses.h>
#include <term.h>
// clang-format on
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace valdo {
namespace {

std::string termName() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

}  // namespace

void checkTerminal() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    throw std::runtime_error("cannot use the terminal \"" + termName() + "\" (check TERM)");
  }
  char cup[] = "cup";
  const char* moveCursor = tigetstr(cup);
  const bool canPlace = moveCursor != nullptr && moveCursor != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!canPlace) {
    throw std::runtime_error("the terminal \"" + termName() + "\" cannot place the cursor");
  }
}

}  // namespace valdo
