#include "platform/audio/tone_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "audio/wav_analysis.h"

namespace valdo::test {
namespace {

TEST(RenderTone, ASquareWaveAtThePitchAskedThatFadesInAndOut) {
  struct Case {
    double hz;
    double seconds;
  };
  // The lowest tone the game may ask for, the dice's short tick, the beep, and high ones.
  const Case cases[] = {{37, 1.1}, {500, 0.0055}, {800, 0.22}, {1000, 0.055}, {9000, 0.01}};
  for (const Case& c : cases) {
    const auto frames = static_cast<std::size_t>(std::lround(c.seconds * kSampleRate));
    std::vector<std::int16_t> s = {7};  // appended after what is there
    renderTone(c.hz, frames, kSampleRate, s);
    ASSERT_EQ(s.size(), frames + 1) << c.hz;
    s.erase(s.begin());
    const auto tones = findTones(s, kSampleRate);
    ASSERT_EQ(tones.size(), 1u) << c.hz;
    EXPECT_EQ(tones[0].first, 0u);
    EXPECT_EQ(tones[0].frames, frames) << "no sample of the tone is silent";
    EXPECT_NEAR(tones[0].hz, c.hz, c.hz * 0.01);
    // Starts high, full height in the middle, and both edges near nothing: no click.
    EXPECT_GT(s.front(), 0);
    EXPECT_EQ(std::abs(s[frames / 2]), kToneAmplitude) << c.hz;
    EXPECT_LT(std::abs(s.front()), kToneAmplitude / 100);
    EXPECT_LT(std::abs(s.back()), kToneAmplitude / 100);
    // The attack takes a millisecond (less in a very short tone), rising all the way.
    const std::size_t ramp = std::min<std::size_t>(frames / 4, 44);
    for (std::size_t i = 1; i < ramp; ++i) EXPECT_LE(std::abs(s[i - 1]), std::abs(s[i])) << i;
    EXPECT_EQ(std::abs(s[ramp]), kToneAmplitude);
  }
}

TEST(RenderTone, ATonePastHalfTheRateIsSilenceOfItsLength) {
  std::vector<std::int16_t> s;
  renderTone(32767, 100, kSampleRate, s);
  EXPECT_EQ(s, std::vector<std::int16_t>(100, 0));
}

}  // namespace
}  // namespace valdo::test
