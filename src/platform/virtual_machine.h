#pragma once
// A machine with no terminal: in-memory pages, scripted keys, recorded tones, a clock that only
// adds up the pauses, and scripted random numbers. Tests and the headless simulation run on it.
#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/random.h"

namespace valdo {

// Thrown when the game waits for a key and the script has none left: a scripted run never
// hangs, it ends where the game would have waited for the player.
struct KeysExhausted : std::exception {
  const char* what() const noexcept override { return "scripted keys exhausted"; }
};

class ScriptedKeyboard final : public Keyboard {
 public:
  std::string poll(Reading reading) override;
  int waitForInput() override;
  void push(std::string key) { keys_.push_back({std::move(key), {}}); }
  // A key with two meanings, as a terminal can send them: `asText` in typed text, `asKey` where
  // a single key is read.
  void push(std::string asText, std::string asKey) {
    keys_.push_back({std::move(asText), std::move(asKey)});
  }
  // Each character of `text` as one key.
  void type(std::string_view text);
  std::size_t pending() const { return keys_.size(); }
  void clear() { keys_.clear(); }

  // Whom the game waits on, as a shared keyboard would be told.
  void await(const Awaited& awaited) override { awaited_ = awaited; }
  const Awaited& awaited() const { return awaited_; }
  // Who holds each seat, as on a shared keyboard; all 0 (the default): one keyboard for all.
  std::array<int, 5> holders{};
  bool heldApart(int a, int b) const override;
  // Every key the game took, with whom it waited on then.
  struct Taken {
    std::string key;
    Awaited awaited;
  };
  std::vector<Taken> taken;

 private:
  struct Key {
    std::string text;
    std::string single;  // empty: the same as `text`
  };
  std::deque<Key> keys_;
  Awaited awaited_;
};

struct ToneRecord {
  double hz;
  double ticks;
  bool background;
  bool operator==(const ToneRecord&) const = default;
};

class RecordingSpeaker final : public Speaker {
 public:
  void tone(double hz, double ticks) override { tones.push_back({hz, ticks, background_}); }
  void beep() override { ++beeps; }
  void setBackground(bool background) override { background_ = background; }
  bool background() const { return background_; }
  std::vector<ToneRecord> tones;
  int beeps = 0;
  // When false, nothing is recorded (the headless simulation does not need the log).
  bool record = true;

 private:
  bool background_ = false;
};

class VirtualClock final : public Clock {
 public:
  void wait(long units) override {
    total += units;
    waits.push_back(units);
  }
  int secondsSinceMidnight() override { return timeOfDay; }
  long total = 0;
  std::vector<long> waits;
  int timeOfDay = 12 * 3600;
};

// Hands out the scripted numbers first, then numbers from a seeded generator.
class ScriptedRandom final : public Random {
 public:
  double next() override;
  void seed(std::uint64_t seed) override { fallback_.seed(seed); }
  void push(double r) { script_.push_back(r); }
  void push(std::initializer_list<double> rs) { script_.insert(script_.end(), rs); }
  std::size_t pending() const { return script_.size(); }
  long draws = 0;

 private:
  std::deque<double> script_;
  FastRandom fallback_{1};
};

class NullPresenter final : public Presenter {
 public:
  void present(const Display&) override { ++presents; }
  long presents = 0;
};

// Everything above, owned together.
class VirtualMachine {
 public:
  explicit VirtualMachine(bool color = true) : display(color) {}
  VirtualMachine(const VirtualMachine&) = delete;
  VirtualMachine& operator=(const VirtualMachine&) = delete;

  Display display;
  ScriptedKeyboard keyboard;
  RecordingSpeaker speaker;
  VirtualClock clock;
  ScriptedRandom random;
  NullPresenter presenter;

  Machine machine() { return Machine{display, keyboard, speaker, clock, random, presenter}; }
};

}  // namespace valdo
