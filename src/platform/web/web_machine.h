#pragma once
// The machine of a player in a web browser: the visible page drawn on the page's canvas, keys
// from the page's key events, tones through WebAudio, real time, and a fast random source.
// The blocking calls (a key, a pause, a tone) hand the browser its turn while they wait; the
// build makes that possible with ASYNCIFY.
#include <array>
#include <cstdint>

#include "platform/display.h"
#include "platform/machine.h"
#include "platform/random.h"

namespace valdo {

struct WebOptions {
  // One pause unit in milliseconds; 0 makes every pause empty.
  double pauseUnitMs = 0.5;
  bool tones = true;  // tones and beeps through WebAudio; false: silent
  bool beepsOnly = false;
};

class WebMachine final : public Keyboard, public Speaker, public Clock, public Presenter {
 public:
  explicit WebMachine(const WebOptions& options);
  WebMachine(const WebMachine&) = delete;
  WebMachine& operator=(const WebMachine&) = delete;

  Machine machine() { return Machine{display_, *this, *this, *this, random_, *this}; }

  // Keyboard. The page turns key events into PC keys itself (F1 and Alt+1 alike by the key's
  // place), so a key means the same whatever the game is reading; it is told which of the two
  // the game reads, and brings up its text input for a typed answer.
  std::string poll(Reading reading) override;
  int waitForInput() override;
  // Speaker
  void tone(double hz, double ticks) override;
  void beep() override;
  void setBackground(bool background) override { background_ = background; }
  // Clock
  void wait(long units) override;
  int secondsSinceMidnight() override;
  // Presenter
  void present(const Display& display) override;

 private:
  // Sleeps what the pauses owe once it is long enough for the browser's timers.
  void settle(bool all);
  // Gives the browser a turn when the game has run a while without waiting (a game of
  // computer seats with empty pauses), so the page stays alive and keeps being drawn.
  void breathe();
  void sound(double hz, double ticks);

  Display display_;
  FastRandom random_;
  WebOptions options_;
  bool background_ = false;
  double owedMs_ = 0;      // pause time asked for and not yet slept
  double lastTurnMs_ = 0;  // when the browser last had a turn
  std::array<std::uint8_t, Display::kRows * Display::kCols * 2> frame_{};
};

}  // namespace valdo
