#pragma once
// The speaker's sound made with samples: a square wave, as the PC speaker gives, with a short
// attack and release so that a tone starting or stopping does not click.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace valdo {

// One clock tick of the PC timer, the unit tone durations are given in.
inline constexpr double kTicksPerSecond = 18.2;
// The beep: a tone of 800 Hz lasting 4 ticks.
inline constexpr double kBeepHz = 800;
inline constexpr double kBeepTicks = 4;

// The rate of every sound output: the card and the WAV file share one timeline.
inline constexpr int kSampleRate = 44100;
// The square wave's height: about a third of full scale, loud enough without overwhelming
// whatever else is playing.
inline constexpr std::int16_t kToneAmplitude = 10000;
// Length of the attack and of the release (each at most a quarter of the tone).
inline constexpr double kRampSeconds = 0.001;

// Appends `frames` samples of a square wave of `hz` at `rate` samples a second to `out`. The
// wave starts high at the tone's first sample; every sample of the tone is non-zero, so
// silence (zero) and tone can always be told apart. A tone above half the rate cannot be
// represented and could not be heard: it is written as silence of the same length.
void renderTone(double hz, std::size_t frames, int rate, std::vector<std::int16_t>& out);

}  // namespace valdo
