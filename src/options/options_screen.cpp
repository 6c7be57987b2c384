#include "options/options_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/basic_number.h"
#include "core/game.h"
#include "files/game_file_items.h"

namespace valdo {
namespace {

constexpr int kOptionsPage = 2;
constexpr int kFieldWidth = 6;
constexpr int kLeftMarker = 36;
constexpr int kRightMarker = 78;

// Prints `text` at (row, col), cut at the right edge: an option longer than its field runs on
// to the right, but never wraps onto the next row.
void printInRow(Screen& scr, int row, int col, std::string_view text) {
  if (col > Display::kCols) return;
  scr.locate(row, col);
  scr.print(text.substr(0, static_cast<std::size_t>(Display::kCols - col + 1)));
}

// Keys the editor does not take, although the field itself would hold them: a control
// character, and any key that would make the text one the saved game cannot carry back (a
// comma, a double quote before anything visible).
bool breaksSavedGame(char key, const std::string& typedSoFar, bool atFieldStart) {
  if (static_cast<unsigned char>(key) < 32) return true;
  return !textItemFits(atFieldStart ? std::string(1, key) : typedSoFar + key);
}

}  // namespace

int optionRow(int i) {
  // The one rule for drawing and editing: rows from 3 down, the right column starting again
  // at option 16, and one row skipped before each option that follows a heading.
  int row = 2;
  for (int j = 1; j <= i; ++j) {
    if (j == 16) row = 2;
    ++row;
    if (j == 5 || j == 8 || j == 11 || j == 20) ++row;
  }
  return row;
}

int optionFieldColumn(int i) {
  return i <= 15 ? kLeftMarker - kFieldWidth : kRightMarker - kFieldWidth;
}

void drawOptionsPage(Game& game) {
  Screen& scr = game.screen;
  const GameState& s = game.state;

  scr.setPages(kOptionsPage, 0);
  // The colour goes first so that the cleared page is black whatever was set before.
  scr.setColor(color::kLightGray, color::kBlack);
  scr.clearScreen();
  scr.locate(1, 1, false);

  scr.locate(1, 37);
  scr.printLine("OPTIONS");
  for (int entry = 69; entry <= 89; ++entry) scr.printLine(game.text(entry));

  for (int i = 1; i <= kOptions; ++i) {
    printInRow(scr, optionRow(i), optionFieldColumn(i), s.options[i]);
    scr.printLine();
  }

  scr.setPages(0, 0);
}

void editOptions(Game& game) {
  GameState& s = game.state;
  Screen& scr = game.screen;
  if (s.colorDisplay == "N") return;
  // The options change the game for everybody: they are the host's.
  const Screen::Awaiting host(scr, Awaited{});

  // The cursor shows where typing goes; the game screen gets back the cursor it had.
  const bool cursorWasVisible = scr.display().cursorVisible();
  scr.setPages(kOptionsPage, kOptionsPage);
  scr.setColor(color::kLightGray, color::kBlack);

  int i = 1;
  int row = 3;
  int markerColumn = kLeftMarker;
  for (;;) {
    std::string editText = s.options[i];
    if (i == 16) {
      row = 3;
      markerColumn = kRightMarker;
    }
    printInRow(scr, row, markerColumn, "<-");
    const int fieldStart = markerColumn - kFieldWidth;
    // Where the next typed character goes; it may pass the right edge, where nothing shows.
    int column = fieldStart;
    scr.locate(row, column, true);

    bool leave = false;
    for (;;) {
      const std::string key = scr.waitKey();
      const char c = key[0];
      if (c == '\0') {
        // Function and cursor keys: the beep sounds whatever the sound setting says.
        scr.beep();
        continue;
      }
      if (c == kBackspace) {
        if (column == fieldStart) continue;
        --column;
        printInRow(scr, row, column, " ");
        scr.locate(row, std::min(column, Display::kCols));
        if (!editText.empty()) editText.pop_back();
        continue;
      }
      if (c == kEnter) break;
      if (c == kEsc) {
        leave = true;
        break;
      }
      if (breaksSavedGame(c, editText, column == fieldStart)) {
        scr.beep();
        scr.locate(row, std::min(column, Display::kCols));
        continue;
      }
      if (column == fieldStart) {
        // The first key of a field replaces the whole text shown there.
        printInRow(scr, row, fieldStart, std::string(kFieldWidth, ' '));
        printInRow(scr, row, fieldStart, key);
        editText = key;
      } else {
        printInRow(scr, row, column, key);
        editText += key;
      }
      ++column;
      scr.locate(row, std::min(column, Display::kCols));
    }

    if (leave) {
      // Esc stores nothing of the field being typed: it shows again what is stored.
      printInRow(scr, row, fieldStart,
                 std::string(std::max(kFieldWidth, column - fieldStart), ' '));
      printInRow(scr, row, fieldStart, s.options[i]);
      break;
    }

    printInRow(scr, row, markerColumn, "  ");
    s.options.set(i, editText);
    ++i;
    ++row;
    if (i > kOptions) {
      i = 1;
      row = 3;
      markerColumn = kLeftMarker;
      continue;
    }
    if (i == 5 || i == 8 || i == 11 || i == 20) ++row;
  }

  // Esc. The start values matter only until the first throw of the game; the display time
  // factor counts at once.
  if (s.gameStarted != "Y") {
    const int cash = s.optionInteger(option::kStartCash);
    for (int p = 1; p <= kSeats; ++p) s.players[p].cash = cash;
    s.bank.housesLeft = s.optionInteger(option::kStartHouses);
    s.bank.hotelsLeft = s.optionInteger(option::kStartHotels);
    s.freeParkingPot = s.optionInteger(option::kFreeParkingRefill);
  }
  s.displayTimeFactor = displayTimeFactorFrom(s.options[option::kDisplayTimeFactor]);
  printInRow(scr, row, markerColumn, "  ");
  scr.setPages(0, 0);
  scr.display().setCursorVisible(cursorWasVisible);
}

}  // namespace valdo
