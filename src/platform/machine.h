#pragma once
// The small machine the game runs on. The game only ever talks to these interfaces, so a
// person at a terminal, a scripted test and a headless simulation all run the same game code.
#include <array>
#include <cstdint>
#include <string>

#include "platform/display.h"

namespace valdo {

// What the game is reading: a single key (a command, a yes or no, any key to go on) or typed
// text (a name, a number, an answer ended with Enter). A few characters a terminal sends mean a
// key in one and a character in the other: xterm sends Alt+1 as the character "±".
enum class Reading { Key, Text };

// Whom the game waits on for its next key or line. At one keyboard everybody takes turns at it
// and this tells nothing; a keyboard shared by several machines lets a key through only from
// the person holding that seat.
struct Awaited {
  static constexpr int kHost = 0;
  // For the game's own bookkeeping only (the keyboard is always told a seat): the seat the
  // game lists at the time of each wait.
  static constexpr int kListed = -1;
  // The seat (1..4) whose player answers, or kHost: whoever runs the game (the setup, the
  // options, the end of the game and its save).
  int seat = kHost;
  // Scan codes of extended keys that stay with whoever runs the game while `seat` is awaited
  // (in the idle loop the options and the end of the game); 0 for none.
  std::array<int, 2> hostKeys{};
  bool operator==(const Awaited&) const = default;
};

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
  // The game's next key or line is for `awaited`. Told before each wait; a keyboard of one
  // person ignores it.
  virtual void await(const Awaited& /*awaited*/) {}
  // Whether the keys of seats `a` and `b` come from different people, so that neither may act
  // for the other. Never at one keyboard.
  virtual bool heldApart(int /*a*/, int /*b*/) const { return false; }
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
  // `count` numbers into `out`, the same as that many calls of next(): a generator may draw
  // them in one go (the dice draw ten at a time).
  virtual void nextMany(double* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = next();
  }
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
