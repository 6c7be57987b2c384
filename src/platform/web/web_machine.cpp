#include "platform/web/web_machine.h"

#include <emscripten.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

#include "platform/cp437.h"

// The page's side of the machine lives in web/valdo-page.js as `Module.valdo`; these are the
// few calls into it.
// clang-format off
EM_JS(int, valdo_web_poll, (unsigned char* out, int typing),
      { return Module.valdo.pollKey(out, typing !== 0); });
EM_ASYNC_JS(int, valdo_web_wait_input, (int maxMs), { return await Module.valdo.waitInput(maxMs); });
EM_ASYNC_JS(void, valdo_web_sleep, (double ms), { await Module.valdo.sleep(ms); });
EM_JS(double, valdo_web_now, (), { return performance.now(); });
EM_JS(double, valdo_web_tone, (double hz, double seconds, int background),
      { return Module.valdo.tone(hz, seconds, background !== 0); });
EM_JS(void, valdo_web_present, (const unsigned char* cells, int row, int col, int cursor, int blink,
                                int color),
      { Module.valdo.present(cells, row, col, cursor !== 0, blink !== 0, color !== 0); });
EM_JS(void, valdo_web_charset, (const std::uint32_t* table), { Module.valdo.charset(table); });
EM_JS(int, valdo_web_holds_folder, (), { return Module.valdo.holdsFolder() ? 1 : 0; });
EM_JS(int, valdo_web_seconds_since_midnight, (), {
  const d = new Date();
  return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds();
});
// clang-format on

// The C library of this Emscripten has no flock (it fails with ENOSYS), so a game would hold the
// folder in every tab of the page and two tabs would write one automatic save. The page holds
// the folder for one tab at a time (a Web Lock, taken before the game starts); a lock on the
// folder is granted only in that tab. A lock on a file is granted at once: the tabs' code runs
// one at a time, and a file's read, change and write happen without a turn in between.
extern "C" int flock(int fd, int operation) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  if (!S_ISDIR(st.st_mode) || (operation & LOCK_UN) != 0 || valdo_web_holds_folder() != 0) return 0;
  errno = EWOULDBLOCK;
  return -1;
}

namespace valdo {
namespace {

// Browsers run a timer no sooner than a few milliseconds after it was set; shorter pauses are
// gathered until this much is due, so that many short pauses keep their total length.
constexpr double kShortestSleepMs = 12;
// The longest the game runs without handing the browser a turn.
constexpr double kLongestRunMs = 30;
// The longest a wait for keys sleeps before it hands control back to the game.
constexpr int kIdleWakeMs = 250;
constexpr double kTicksPerSecond = 18.2;
constexpr double kBeepHz = 800;
constexpr double kBeepTicks = 4;

}  // namespace

WebMachine::WebMachine(const WebOptions& options) : options_(options) {
  // The page draws letters through the same table the terminal edition uses.
  std::array<std::uint32_t, 256> charset{};
  for (int code = 0; code < 256; ++code) {
    charset[static_cast<std::size_t>(code)] = cp437ToUnicode(static_cast<std::uint8_t>(code));
  }
  valdo_web_charset(charset.data());
  lastTurnMs_ = valdo_web_now();
}

void WebMachine::breathe() {
  if (valdo_web_now() - lastTurnMs_ < kLongestRunMs) return;
  valdo_web_sleep(0);
  lastTurnMs_ = valdo_web_now();
}

std::string WebMachine::poll(Reading reading) {
  // The page learns whether the game reads a typed answer, so that a phone can bring up its
  // keyboard then.
  unsigned char key[2];
  const int length = valdo_web_poll(key, reading == Reading::Text ? 1 : 0);
  if (length == 0) breathe();
  return std::string(reinterpret_cast<const char*>(key), static_cast<std::size_t>(length));
}

int WebMachine::waitForInput() {
  // Whatever the pauses still owe is slept before the game waits for the player.
  settle(true);
  const int waited = valdo_web_wait_input(kIdleWakeMs);
  lastTurnMs_ = valdo_web_now();
  return waited;
}

void WebMachine::settle(bool all) {
  if (owedMs_ < (all ? 1 : kShortestSleepMs)) return;
  const double start = valdo_web_now();
  valdo_web_sleep(owedMs_);
  lastTurnMs_ = valdo_web_now();
  // Timers run late, never early: what was slept beyond the debt is taken off the next pause.
  // Only a timer's usual lateness, though: a browser holds a hidden or frozen page's timers
  // for a second or more, and repaying that would rush through the game once it is shown.
  owedMs_ = std::max(owedMs_ - (lastTurnMs_ - start), -kShortestSleepMs);
}

void WebMachine::wait(long units) {
  if (units > 0 && options_.pauseUnitMs > 0) {
    owedMs_ += static_cast<double>(units) * options_.pauseUnitMs;
    settle(false);
  }
  breathe();
}

void WebMachine::sound(double hz, double ticks) {
  // The page says how long the tone holds the game: nothing when it cannot be heard (sound
  // switched off, or no key pressed yet, before which a browser plays no sound) and nothing
  // in the background.
  const double holdSeconds = valdo_web_tone(hz, ticks / kTicksPerSecond, background_ ? 1 : 0);
  if (holdSeconds > 0) {
    owedMs_ += holdSeconds * 1000;
    settle(true);
  }
}

void WebMachine::tone(double hz, double ticks) {
  if (options_.tones && !options_.beepsOnly) sound(hz, ticks);
}

void WebMachine::beep() {
  if (options_.tones) sound(kBeepHz, kBeepTicks);
}

int WebMachine::secondsSinceMidnight() {
  return valdo_web_seconds_since_midnight();
}

void WebMachine::present(const Display& display) {
  const Display::Page& page = display.visible();
  std::size_t i = 0;
  for (const auto& row : page) {
    for (const Cell& cell : row) {
      frame_[i++] = cell.ch;
      frame_[i++] = cell.attr;
    }
  }
  valdo_web_present(frame_.data(), display.visibleCursorRow(), display.visibleCursorCol(),
                    display.cursorVisible() ? 1 : 0, display.blink() ? 1 : 0,
                    display.isColor() ? 1 : 0);
}

}  // namespace valdo
