#pragma once
// The small machine the game runs on. The game only ever talks to these interfaces, so a
// person at a terminal, a scripted test and a headless simulation all run the same game code.
#include <cstdint>
#include <string>

#include "platform/display.h"

namespace valdo {

// What the game is reading: a single key (a command, a yes or no, any key to go on) or typed
// text (a name, a number, an answer ended with Enter). A few characters a terminal sends mean a
// key in one and a character in the other: xterm sends Alt+1 as the character "±".
enum class Reading { Key, Text };

// Keys arrive in the PC model: one character (code page 437), or a NUL followed by the scan
// code of an extended key (F1..F10 = 59..68, Ctrl+F1 = 94, cursor keys 72/75/77/80).
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // One waiting key as `reading` takes it, or an empty string when none is waiting. Never
  // blocks.
  virtual std::string poll(Reading reading) = 0;
  // Blocks until a key may be waiting (or some time has passed). Returns roughly how many
  // milliseconds went by, so a caller that counts passes of a busy loop can make up for them.
  virtual int waitForInput() = 0;
};

// The PC speaker. One clock tick is 1/18.2 second.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone(double hz, double ticks) = 0;
  virtual void beep() = 0;
  // From the first Free Parking landing of a run, tones no longer hold the game.
  virtual void setBackground(bool background) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Waits the given number of pause units.
  virtual void wait(long units) = 0;
  // The time of day as seconds since midnight (read once, to seed the dice).
  virtual int secondsSinceMidnight() = 0;
};

// One uniform source of numbers in [0, 1).
class Random {
 public:
  virtual ~Random() = default;
  virtual double next() = 0;
  virtual void seed(std::uint64_t seed) = 0;
};

// Brings the visible page to the player. Called whenever the game is about to wait.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void present(const Display& display) = 0;
};

struct Machine {
  Display& display;
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
  Random& random;
  Presenter& presenter;
};

}  // namespace valdo
