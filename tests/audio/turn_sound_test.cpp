// A scripted turn played into a WAV file, the way --sound-file records it, checked by listening
// to the file: every tone the game asked for is in it at its pitch and length, the silences
// fall where the game spent time, and once tones play in the background the game no longer
// waits for them.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "audio/wav_analysis.h"
#include "core/game.h"
#include "core/groups.h"
#include "flow/main_loop.h"
#include "platform/audio/audio_speaker.h"
#include "platform/audio/tone_synth.h"
#include "platform/audio/wav_writer.h"
#include "platform/virtual_machine.h"
#include "support/game_files.h"
#include "support/harness.h"

namespace valdo::test {
namespace {

// Time as the game spends it: pauses and held tones move it on, and so does every wait for a
// key, by the time the player takes to press it.
struct PlayTime final : SoundClock {
  double now() override { return seconds; }
  void holdUntil(double time) override { seconds = std::max(seconds, time); }
  double seconds = 1000;  // any start will do
};

class TimedClock final : public Clock {
 public:
  TimedClock(PlayTime& time, double unitSeconds) : time_(time), unit_(unitSeconds) {}
  void wait(long units) override { time_.seconds += static_cast<double>(units) * unit_; }
  int secondsSinceMidnight() override { return 12 * 3600; }

 private:
  PlayTime& time_;
  double unit_;
};

// Each key is pressed a while after the game starts waiting for it.
class TimedKeyboard final : public Keyboard {
 public:
  explicit TimedKeyboard(PlayTime& time) : time_(time) {}
  void press(std::string key, double afterSeconds) {
    keys_.push_back({std::move(key), afterSeconds});
  }
  std::string poll(Reading /*reading*/) override {
    if (keys_.empty() || !pressed_) return {};
    pressed_ = false;
    std::string key = std::move(keys_.front().first);
    keys_.pop_front();
    return key;
  }
  int waitForInput() override {
    if (keys_.empty()) throw KeysExhausted{};
    time_.seconds += keys_.front().second;
    pressed_ = true;
    return static_cast<int>(keys_.front().second * 1000);
  }

 private:
  PlayTime& time_;
  std::deque<std::pair<std::string, double>> keys_;
  bool pressed_ = false;
};

struct Asked {
  double hz;
  double ticks;
  bool background;
  double at;       // play time when the game asked
  double heldFor;  // how long the game was held by it
};

// Passes every tone to the speaker under test and notes what the game asked for.
class NotingSpeaker final : public Speaker {
 public:
  NotingSpeaker(Speaker& speaker, PlayTime& time) : speaker_(speaker), time_(time) {}
  void tone(double hz, double ticks) override {
    note(hz, ticks, [&] { speaker_.tone(hz, ticks); });
  }
  void beep() override {
    note(kBeepHz, kBeepTicks, [&] { speaker_.beep(); });
  }
  void setBackground(bool background) override {
    background_ = background;
    speaker_.setBackground(background);
  }
  std::vector<Asked> asked;

 private:
  template <typename F>
  void note(double hz, double ticks, F play) {
    const double before = time_.seconds;
    play();
    asked.push_back({hz, ticks, background_, before, time_.seconds - before});
  }
  Speaker& speaker_;
  PlayTime& time_;
  bool background_ = false;
};

constexpr double kFrame = 1.0 / kSampleRate;

double ticksToSeconds(double ticks) {
  return ticks / kTicksPerSecond;
}

TEST(SoundFile, AScriptedTurnIsRecordedAsPlayed) {
  const TempFolder folder;
  const std::string path = (folder / "turn.wav").string();
  PlayTime time;
  std::vector<Asked> asked;
  {
    VirtualMachine vm;
    WavWriter wav(path, kSampleRate);
    AudioSpeaker audio(wav, time);
    NotingSpeaker speaker(audio, time);
    TimedClock clock(time, 0.0005);
    TimedKeyboard keyboard(time);
    Machine machine{vm.display, keyboard, speaker, clock, vm.random, vm.presenter};
    Game game(machine);
    GameState& s = game.state;
    s.players[1].name = "ANN  ";
    s.players[2].name = "BOB  ";
    s.seatCount = 2;
    initNewGame(s, game.tables);
    s.currentPlayer = 1;
    s.listedPlayer = 1;
    s.currentSquare = kGo;
    const auto throwOf = [&](int d1, int d2) {
      for (int i = 0; i < 4; ++i) vm.random.push({0.99, 0.0});
      vm.random.push({dieRoll(d1), dieRoll(d2)});
    };

    // Ann throws 4 and 6 from GO to the jail, just visiting; the key at the end of her turn
    // comes half a second after the prompt's beep.
    throwOf(4, 6);
    keyboard.press(" ", 0.5);
    playOneTurn(game);
    ASSERT_EQ(s.currentPlayer, 2);
    // A purchase re-works the buyer's holdings, with its sweep.
    analyzeGroups(game);
    // The first Free Parking landing switches tones to the background for the rest of the run.
    game.screen.playTonesInBackground();
    throwOf(4, 6);
    EXPECT_THROW(playOneTurn(game), KeysExhausted);  // Bob waits at his end-of-turn prompt
    asked = speaker.asked;
  }

  // What the game asked for: the dice and the card's tick, the prompt's and the greeting's
  // beeps, the sweep of 40, then a background turn.
  ASSERT_GE(asked.size(), 10u + 1 + 2 + 40 + 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(asked[i].hz, 500) << i;
  std::size_t sweep = 0;
  while (sweep < asked.size() && asked[sweep].hz != 50) ++sweep;
  ASSERT_LE(sweep + 40, asked.size());
  EXPECT_EQ(asked[sweep + 19].hz, 1000);
  EXPECT_EQ(asked[sweep + 39].hz, 50);

  const WavData wav = readWav(path);
  ASSERT_EQ(wav.rate, kSampleRate);
  ASSERT_EQ(wav.channels, 1);
  const std::vector<HeardTone> heard = findTones(wav.samples, wav.rate);
  ASSERT_EQ(heard.size(), asked.size());

  const double origin = asked[0].at;
  bool sawBackground = false;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const Asked& a = asked[i];
    const HeardTone& h = heard[i];
    const double seconds = ticksToSeconds(a.ticks);
    EXPECT_NEAR(h.hz, a.hz, a.hz * 0.02) << "tone " << i;
    EXPECT_NEAR(h.seconds(wav.rate), seconds, 0.001) << "tone " << i;
    if (!a.background) {
      // A foreground tone sounds when it is asked for and holds the game to its end.
      EXPECT_NEAR(h.startSeconds(wav.rate), a.at - origin, 2 * kFrame) << "tone " << i;
      EXPECT_NEAR(a.heldFor, seconds, 2 * kFrame) << "tone " << i;
    } else {
      // A background tone is queued behind the one before it; the game goes straight on.
      sawBackground = true;
      EXPECT_EQ(a.heldFor, 0) << "tone " << i;
      EXPECT_NEAR(static_cast<double>(h.first),
                  static_cast<double>(heard[i - 1].first + heard[i - 1].frames), 1)
          << "tone " << i;
    }
  }
  EXPECT_TRUE(sawBackground);

  // After the beep of Ann's end-of-turn prompt the file is silent for the half second she
  // took to press the key.
  std::size_t prompt = 0;
  while (prompt < asked.size() && asked[prompt].hz != kBeepHz) ++prompt;
  ASSERT_LT(prompt + 1, asked.size());
  const HeardTone& beep = heard[prompt];
  EXPECT_NEAR(static_cast<double>(heard[prompt + 1].first - beep.first - beep.frames) / wav.rate,
              0.5, 2 * kFrame);

  // The background turn took no time of the game's although its tones last a quarter second.
  const Asked& lastForeground = asked[sweep + 39];
  EXPECT_EQ(asked.back().at, lastForeground.at + lastForeground.heldFor);
  const HeardTone& last = heard.back();
  EXPECT_GT(static_cast<double>(last.first + last.frames) / wav.rate - (asked.back().at - origin),
            0.25);
}

}  // namespace
}  // namespace valdo::test
