#pragma once
// The machine of a person at a terminal: the picture through ncursesw, keys read from the
// terminal and decoded here, the sound card, a sound file or the terminal bell, real time and a
// fast random source.
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_speaker.h"
#include "platform/audio/sound_output.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/signal_watch.h"
#include "platform/terminal/terminal_screen.h"

namespace valdo {

// Thrown out of the machine when a signal asks the program to end; main catches it after the
// terminal has been given back and ends by the same signal (endBySignal), so the shell reports
// 128 + sig. Deliberately not a std::exception.
struct TerminalSignal {
  int sig;
};

struct TerminalOptions {
  SoundMode sound = SoundMode::Auto;
  // Tones go into this WAV file instead of the sound card ("" for none).
  std::string soundFile;
  // One pause unit in milliseconds; 0 makes every pause empty.
  double pauseUnitMs = 0.5;
};

class TerminalMachine final : public Keyboard,
                              public Speaker,
                              public Clock,
                              public Presenter,
                              private SoundClock {
 public:
  // `sound` was opened before the terminal was taken over and outlives the machine.
  TerminalMachine(const TerminalOptions& options, SoundOutput& sound);
  ~TerminalMachine() override = default;
  TerminalMachine(const TerminalMachine&) = delete;
  TerminalMachine& operator=(const TerminalMachine&) = delete;

  Machine machine() { return Machine{display_, *this, *this, *this, random_, *this}; }
  Display& display() { return display_; }
  Random& random() { return random_; }

  // Keyboard
  std::string poll(Reading reading) override;
  int waitForInput() override;
  // Speaker
  void tone(double hz, double ticks) override;
  void beep() override;
  void setBackground(bool background) override;
  // Clock
  void wait(long units) override;
  int secondsSinceMidnight() override;
  // Presenter
  void present(const Display& display) override;

  // A wait for keys also ends when `fd` becomes readable (-1: none); whoever gave it empties it.
  // Another source of keys, such as the network, wakes the game this way.
  void wakeOn(int fd) { wakeFd_ = fd; }
  // The line below the page, where the window has that row.
  void setStatusLine(std::string text) { screen_.setStatusLine(std::move(text)); }
  // The next key with both its meanings, for a program that passes keys on without reading
  // them itself; none when no key is waiting. Never blocks.
  std::optional<DecodedKey> pollDecoded();

 private:
  using Clock_ = std::chrono::steady_clock;

  // Waits up to `timeout` for key bytes or a signal and takes in what came; never longer.
  void waitEvents(Clock_::duration timeout);
  // Reads what the terminal has sent without waiting.
  void readTerminal();
  // Turns the bytes read so far into keys; an unfinished sequence is decided once no byte
  // followed it for a moment.
  void decodePending();
  // Time left until an unfinished sequence is decided (zero when there is none).
  Clock_::duration escapeTimeLeft() const;
  // Throws TerminalSignal for a terminating signal; stops for Ctrl+Z; redraws after a size
  // change or a stop.
  void handleSignals();
  // SoundClock: a tone that is heard holds the game as a pause does.
  double now() override;
  void holdUntil(double time) override;

  SignalWatch signals_;  // before the screen: curses leaves installed handlers alone
  TerminalScreen screen_;
  Display display_;
  FastRandom random_;
  TerminalOptions options_;
  SoundOutput& sound_;
  std::unique_ptr<AudioSpeaker> audio_;  // when tones are heard

  std::string bytes_;  // read, not yet decoded
  Clock_::time_point lastByte_{};
  std::deque<DecodedKey> keys_;
  bool discardInput_ = false;           // while the window is too small
  const Display* presented_ = nullptr;  // redrawn when the window changes size
  bool inPresent_ = false;
  long resizes_ = 0;
  int wakeFd_ = -1;
};

}  // namespace valdo
