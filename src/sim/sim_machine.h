#pragma once
// The machine of a headless game: pages in memory, no sound, no time, nobody to show the
// pages to, dice from a seeded generator, and a keyboard with nobody at it. Whoever asks it for
// a key is answered "N", and counted: the only questions an all-computer game puts are meant
// for a human (the computer's "HOW ABOUT A TRADE..."). Once the simulator has seen the game
// end, it closes the keyboard, and whatever then waits for a key is told that nobody answers.
#include <deque>
#include <string>

#include "platform/machine.h"
#include "platform/random.h"

namespace valdo::sim {

// A key was asked for after the keyboard was closed.
struct NobodyAnswers {};

// The game kept asking within one turn; no answer of "N" gets it any further.
struct StuckAsking {
  long questions;
};

class AnsweringKeyboard final : public Keyboard {
 public:
  AnsweringKeyboard() = default;
  std::string poll(Reading reading) override;
  int waitForInput() override;
  // Keys handed out before any question is answered (to drive the options screen).
  void push(std::string key) { keys_.push_back(std::move(key)); }
  std::size_t pending() const { return keys_.size(); }
  // The game is over: no more answers (NobodyAnswers).
  void close() { closed_ = true; }
  // Open, no keys waiting and nothing answered yet, for a new game.
  void reset() {
    closed_ = false;
    keys_.clear();
    answered = 0;
    answeredThisTurn = 0;
  }

  // Questions answered "N" in the whole game, and since the last turn ended.
  long answered = 0;
  long answeredThisTurn = 0;
  // More answers than this within one turn and the game is taken to be stuck.
  long limitPerTurn = 1000;

 private:
  bool closed_ = false;
  std::deque<std::string> keys_;
};

class SilentSpeaker final : public Speaker {
 public:
  void tone(double, double) override {}
  void beep() override {}
  void setBackground(bool) override {}
};

class TimelessClock final : public Clock {
 public:
  void wait(long) override {}
  int secondsSinceMidnight() override { return 0; }
};

class NoPresenter final : public Presenter {
 public:
  void present(const Display&) override {}
};

// Everything above, owned together.
class SimMachine {
 public:
  explicit SimMachine(std::uint64_t seed) : random(seed) {}
  SimMachine(const SimMachine&) = delete;
  SimMachine& operator=(const SimMachine&) = delete;

  Display display{true};
  AnsweringKeyboard keyboard;
  SilentSpeaker speaker;
  TimelessClock clock;
  FastRandom random;
  NoPresenter presenter;

  Machine machine() { return Machine{display, keyboard, speaker, clock, random, presenter}; }
};

}  // namespace valdo::sim
