/*
 * Plays tones through an AudioSpeaker into memory and measures what came out. The speaker gets a
 * sink that keeps the samples and a clock that moves only when the speaker holds it or a test adds
 * to it. findTones then recovers pitch, start and length from the samples, while the clock shows
 * how long the game was held.
 */
#include "platform/audio/audio_speaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/wav_analysis.h"
#include "platform/audio/tone_synth.h"

namespace valdo::test {
namespace {

class MemorySink final : public SampleSink {
 public:
  // With the default of infinity no silence is too long, so each gap is written out and a tone's
  // place in the samples gives its time since the first tone.
  explicit MemorySink(double longestSilence = std::numeric_limits<double>::infinity())
      : longest_(longestSilence) {}
  int sampleRate() const override { return kSampleRate; }
  double longestSilence() const override { return longest_; }
  // Notes the index of the run's first sample, so a run that opens the sound is noted as 0.
  void beginRun() override { runsBegunAt.push_back(samples.size()); }
  void write(std::span<const std::int16_t> s) override {
    samples.insert(samples.end(), s.begin(), s.end());
  }
  void writeSilence(std::size_t frames) override { samples.insert(samples.end(), frames, 0); }
  std::vector<std::int16_t> samples;
  std::vector<std::size_t> runsBegunAt;

 private:
  double longest_;
};

struct FakeTime final : SoundClock {
  double now() override { return t; }
  // A time already past adds nothing to held and never turns the clock back.
  void holdUntil(double time) override {
    held += std::max(0.0, time - t);
    t = std::max(t, time);
  }
  // Starts away from zero, so tone starts must be counted from the first tone and not from the
  // clock's own zero.
  double t = 5;
  double held = 0;
};

constexpr double kTick = 1 / kTicksPerSecond;
constexpr double kFrame = 1.0 / kSampleRate;

TEST(AudioSpeaker, AForegroundToneHoldsTheGameAndSilencesFallAsTheyDid) {
  MemorySink sink;
  FakeTime time;
  AudioSpeaker speaker(sink, time);
  speaker.tone(500, 1);
  EXPECT_NEAR(time.t, 5 + kTick, 1e-9);
  time.t += 0.3;  // the game spends 0.3 s
  speaker.beep();
  // Only the waiting counts: one tick for the tone and four for the beep, without the 0.3 s the
  // game spent itself.
  EXPECT_NEAR(time.held, kTick + 4 * kTick, 1e-9);
  const auto tones = findTones(sink.samples, kSampleRate);
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].first, 0u);
  EXPECT_NEAR(tones[1].startSeconds(kSampleRate), kTick + 0.3, kFrame);
  EXPECT_NEAR(tones[1].hz, 800, 8);
  EXPECT_NEAR(tones[1].seconds(kSampleRate), 4 * kTick, kFrame);
  EXPECT_EQ(sink.runsBegunAt, std::vector<std::size_t>{0});
}

TEST(AudioSpeaker, ManyShortTonesDoNotDrift) {
  MemorySink sink;
  FakeTime time;
  AudioSpeaker speaker(sink, time);
  for (int i = 0; i < 1000; ++i) speaker.tone(i % 2 ? 500 : 700, 0.1);
  const double exact = 1000 * 0.1 * kTick;
  // The whole run may be one frame off. Rounding each tone by itself could lose up to half a frame
  // a time, or 500 frames over 1000 tones.
  EXPECT_NEAR(static_cast<double>(sink.samples.size()), exact * kSampleRate, 1);
  EXPECT_NEAR(time.held, exact, 1e-9);
  const auto tones = findTones(sink.samples, kSampleRate);
  ASSERT_EQ(tones.size(), 1000u);
  for (const HeardTone& t : tones) EXPECT_NEAR(t.seconds(kSampleRate), 0.1 * kTick, kFrame);
}

TEST(AudioSpeaker, BackgroundTonesQueueBehindEachOtherAndHoldNothing) {
  MemorySink sink;
  FakeTime time;
  AudioSpeaker speaker(sink, time);
  speaker.setBackground(true);
  // Queues 101 tones of a quarter tick, 25.25 ticks or about 1.4 s of sound, so the queue is still
  // playing one second later.
  for (int hz = 400; hz <= 500; ++hz) speaker.tone(hz, 0.25);
  EXPECT_EQ(time.held, 0);
  // Asked for again while the queue still sounds: it follows the queue.
  time.t += 1;
  speaker.tone(600, 1);
  // Asked for after the queue has ended: it starts when asked.
  time.t += 2;
  speaker.tone(700, 1);
  EXPECT_EQ(time.held, 0);
  const auto tones = findTones(sink.samples, kSampleRate);
  ASSERT_EQ(tones.size(), 103u);
  for (int i = 0; i <= 100; ++i) {
    EXPECT_NEAR(tones[i].hz, 400 + i, (400 + i) * 0.02);
    EXPECT_NEAR(tones[i].startSeconds(kSampleRate), i * 0.25 * kTick, kFrame);
  }
  EXPECT_NEAR(tones[101].startSeconds(kSampleRate), 101 * 0.25 * kTick, kFrame);
  // The clock has moved 1 + 2 s since the first tone, and the queue ran out before that.
  EXPECT_NEAR(tones[102].startSeconds(kSampleRate), 3, kFrame);
  // Back to the foreground: the tone waits for the queue before it and holds to its end.
  speaker.setBackground(false);
  speaker.tone(800, 1);
  // The 700 Hz tone was asked for at this same moment, so the hold is its one tick plus one for
  // the new tone.
  EXPECT_NEAR(time.held, 2 * kTick, 1e-9);
}

TEST(AudioSpeaker, AfterASilenceLongerThanTheSinkKeepsANewRunBegins) {
  MemorySink sink(0.05);
  FakeTime time;
  AudioSpeaker speaker(sink, time);
  speaker.tone(500, 1);
  time.t += 0.04;  // short: written out
  speaker.tone(500, 1);
  time.t += 0.06;  // long: not written, a new run
  speaker.tone(500, 1);
  EXPECT_EQ(sink.runsBegunAt.size(), 2u);
  // The frame counts as doubles, as EXPECT_NEAR compares them.
  const auto frames = [](double s) { return static_cast<double>(std::lround(s * kSampleRate)); };
  // The second run starts after two tones and the short gap. The 0.06 s gap is in neither this
  // index nor the total below.
  EXPECT_NEAR(static_cast<double>(sink.runsBegunAt[1]), frames(2 * kTick + 0.04), 1);
  EXPECT_NEAR(static_cast<double>(sink.samples.size()), frames(3 * kTick + 0.04), 1);
}

}  // namespace
}  // namespace valdo::test
