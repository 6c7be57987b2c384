#include "console/screen.h"

#include <algorithm>
#include <cstring>

#include "console/basic_number.h"
#include "console/print_using.h"

namespace valdo {

Screen::Screen(Machine& machine, const int& displayTimeFactor)
    : machine_(machine), displayTimeFactor_(displayTimeFactor) {
  feed_.readFrom(machine_.display);
}

void Screen::locate(int row, int col, bool cursorVisible) {
  display().locate(row, col);
  display().setCursorVisible(cursorVisible);
}

void Screen::setColor(int foreground, int background) {
  int attr = (foreground & 15) | ((background & 7) << 4);
  if (foreground >= 16) attr |= 0x80;
  display().setAttr(static_cast<std::uint8_t>(attr));
}

void Screen::setBrightBackgrounds() {
  display().setBlink(false);
}
void Screen::setBlinking() {
  display().setBlink(true);
}

void Screen::printWatched(std::string_view text) {
  Display& d = display();
  const int row = d.cursorRow();
  const int col = d.cursorCol();
  feed_.beforeWrite(d, row, col);
  d.print(text);
  feed_.afterWrite(row, d.cursorRow(), col);
}

void Screen::watchMessageArea() {
  if (!feed_.areaShown()) feed_.showArea(display());
}

void Screen::printLine(std::string_view text) {
  print(text);
  display().lineFeed();
}

void Screen::printNumber(double number, bool lineFeed) {
  print(formatNumber(number));
  if (lineFeed) display().lineFeed();
}

void Screen::printUsing(std::string_view picture, double number, bool lineFeed) {
  Display& d = display();
  const bool watched = watchingArea();
  const int row = d.cursorRow();
  const int col = d.cursorCol();
  if (watched) feed_.beforeWrite(d, row, col);
  if (!d.keepsCells(d.activePage())) {
    // Nobody keeps these cells: only the cursor moves, as far as the text would take it.
    d.moveAsPrinting(usingLength(picture, usingFields_.find(picture), number));
    if (lineFeed) d.lineFeed();
    return;
  }
  // Laid out into one text and printed at once, which leaves the cells as printing the
  // pieces one by one would; a picture too long for the buffer is printed piece by piece.
  const UsingLayout field = layOutUsing(picture, usingFields_.find(picture), number);
  char text[160];
  std::size_t n = 0;
  const auto add = [&](std::string_view piece) {
    if (n + piece.size() <= sizeof text) std::memcpy(text + n, piece.data(), piece.size());
    n += piece.size();
  };
  add(field.before);
  if (field.hasField) {
    if (field.tooWide) add("%");
    for (std::size_t left = field.padding; left > 0; --left) add(" ");
    if (field.minus) add("-");
    if (field.dollar) add("$");
    add(std::string_view(field.digits.data(), field.digitCount));
    if (field.trailing != 0) add(std::string_view(&field.trailing, 1));
    add(field.after);
  }
  if (n <= sizeof text) {
    d.print(std::string_view(text, n));
  } else {
    d.print(formatUsing(picture, number));
  }
  if (watched) feed_.afterWrite(row, d.cursorRow(), col);
  if (lineFeed) d.lineFeed();
}

void Screen::clearScreen() {
  // Clearing the game page takes its views with it; whoever draws them again watches them.
  if (!display().isColor() || display().activePage() == 0) {
    beforeWait_ = nullptr;
    if (watchingArea()) feed_.takeAll(display());
    feed_.hideArea();
  }
  display().clear();
}

void Screen::clearMessageArea() {
  // What the area said is told before it goes, waited for or not.
  const bool watched = watchingArea();
  if (watched) feed_.takeAll(display());
  // 39 blanks on each row, as printing them would leave the cells; the cursor ends at the top.
  display().fill(kMessageTop, kMessageBottom, 1, kMessageWidth, ' ');
  if (watched) feed_.blanked(kMessageTop, kMessageBottom);
  locate(kMessageTop, 1);
}

void Screen::clearPromptLine() {
  locate(kPromptRow, 1);
  printLine(std::string(60, ' '));
  locate(kPromptRow, 1);
}

std::string Screen::pollKey() {
  tellAwaited();
  return machine_.keyboard.poll(Reading::Key);
}

std::string Screen::waitKey() {
  tellAwaited();
  // A question is asked where the cursor stands right behind it; the key is its answer.
  const bool watched = watchingArea();
  const int row = display().cursorRow();
  const int col = display().cursorCol();
  if (watched) feed_.waitingAt(display(), row, col);
  std::string key = machine_.keyboard.poll(Reading::Key);
  while (key.empty()) {
    present();
    machine_.keyboard.waitForInput();
    key = machine_.keyboard.poll(Reading::Key);
  }
  if (key == "y") key = "Y";
  if (key == "n") key = "N";
  lastKey_ = key;
  if (watched) feed_.keyAt(row, col, key);
  return key;
}

bool Screen::askYesNo(const std::function<void()>& ask, const YesNoQuirks& quirks) {
  for (;;) {
    ask();
    const std::string key = waitKey();
    if (quirks.afterKey) quirks.afterKey();
    if (key == "Y") return true;
    if (key == "N") return false;
    beep();
    if (quirks.afterOther) quirks.afterOther();
  }
}

std::string Screen::readText(std::string_view prompt, int lastColumn) {
  // A line is at most what the console's line editor held.
  constexpr std::size_t kMaxLine = 255;
  print(prompt);
  blankOldAnswer();
  lastAnswer_ = Answer{display().activePage(), display().cursorRow(), display().cursorCol(), {}};
  const bool watched = watchingArea();
  if (watched) feed_.typingAt(display(), lastAnswer_.row, lastAnswer_.col);
  // The cursor tells a typed answer from a single key.
  display().setCursorVisible(true);
  std::string typed;
  tellAwaited();
  for (;;) {
    std::string key = machine_.keyboard.poll(Reading::Text);
    while (key.empty()) {
      present();
      machine_.keyboard.waitForInput();
      key = machine_.keyboard.poll(Reading::Text);
    }
    if (key.size() != 1) continue;  // extended keys do not edit the line
    const char c = key[0];
    if (c == kEnter) break;
    if (c == kBackspace || c == kEsc) {
      // Backspace takes back one character; Esc wipes the whole typing, as the console's line
      // editor did.
      do {
        if (typed.empty()) break;
        typed.pop_back();
        display().eraseBack();
      } while (c == kEsc);
      continue;
    }
    if (static_cast<unsigned char>(c) < 32 || typed.size() >= kMaxLine) continue;
    if (display().cursorCol() > lastColumn) {
      beep();
      continue;
    }
    typed += c;
    display().putChar(static_cast<std::uint8_t>(c));
  }
  display().setCursorVisible(false);
  lastAnswer_.echo = typed;
  const std::size_t first = typed.find_first_not_of(' ');
  std::string answer = first == std::string::npos ? std::string() : typed.substr(first);
  if (watched) feed_.typedAt(display(), lastAnswer_.row, answer);
  return answer;
}

std::string Screen::readLine(std::string_view prompt, int lastColumn) {
  for (;;) {
    std::string text = readText(prompt, lastColumn);
    if (text.find(',') == std::string::npos) return text;
    display().lineFeed();
    printLine("?Redo from start");
  }
}

void Screen::blankOldAnswer() {
  Display& d = display();
  const Answer& old = lastAnswer_;
  if (old.echo.empty() || old.page != d.activePage() || old.row != d.cursorRow() ||
      old.col != d.cursorCol()) {
    return;
  }
  // Only an echo that still stands on one row, untouched, is the old answer.
  if (old.col + static_cast<int>(old.echo.size()) - 1 > Display::kCols) return;
  for (std::size_t i = 0; i < old.echo.size(); ++i) {
    if (d.cell(old.page, old.row, old.col + static_cast<int>(i)).ch !=
        static_cast<std::uint8_t>(old.echo[i])) {
      return;
    }
  }
  // In the colours the answer was typed in.
  const std::uint8_t attr = d.attr();
  d.setAttr(d.cell(old.page, old.row, old.col).attr);
  d.fill(old.row, old.row, old.col, static_cast<int>(old.echo.size()), ' ');
  d.setAttr(attr);
}

int Screen::readNumber(std::string_view prompt) {
  return roundHalfAway(textValue(readLine(prompt)));
}

int Screen::readInteger(std::string_view prompt) {
  for (;;) {
    const std::string text = readText(prompt, kMessageAreaEdge);
    if (text.find(',') == std::string::npos) {
      const auto value = wholeNumber(text);
      if (value && *value >= -32768 && *value <= 32767) return static_cast<int>(*value);
    }
    display().lineFeed();
    printLine("?Redo from start");
  }
}

void Screen::pause(long count) {
  const long factor = std::max(0, displayTimeFactor_);
  pauseUnscaled(count * factor);
}

void Screen::pauseUnscaled(long units) {
  if (units <= 0) return;
  present(Wait::pause);
  machine_.clock.wait(units);
}

void Screen::beep() {
  present(Wait::tone);
  machine_.speaker.beep();
}

void Screen::tone(double hz, double ticks) {
  present(Wait::tone);
  machine_.speaker.tone(hz, ticks);
}

void Screen::playTonesInBackground() {
  machine_.speaker.setBackground(true);
}

void Screen::setPages(int active, int visible) {
  display().setPages(active, visible);
}

void Screen::tellAwaited() {
  Awaited now = awaited_;
  if (now.seat == Awaited::kListed) now.seat = listedSeat_ ? listedSeat_() : Awaited::kHost;
  if (now == told_) return;
  told_ = now;
  machine_.keyboard.await(now);
}

void Screen::present(Wait wait) {
  if (beforeWait_ && !refreshing_) {
    refreshing_ = true;
    beforeWait_(wait);
    refreshing_ = false;
  }
  if (watchingArea()) feed_.takeAll(display());
  machine_.presenter.present(display());
}

}  // namespace valdo
