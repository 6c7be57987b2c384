#include "platform/audio/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace valdo {

void renderTone(double hz, std::size_t frames, int rate, std::vector<std::int16_t>& out) {
  if (!(hz > 0) || hz > rate / 2.0) {
    out.insert(out.end(), frames, 0);
    return;
  }
  const std::size_t ramp =
      std::min(frames / 4, static_cast<std::size_t>(std::lround(kRampSeconds * rate)));
  out.reserve(out.size() + frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // Raised-cosine edges taken at the middle of each sample: they never reach zero inside
    // the tone and meet the neighbouring silence without a step.
    double envelope = 1;
    const std::size_t fromEdge = std::min(i, frames - 1 - i);
    if (fromEdge < ramp) {
      envelope = 0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(fromEdge) + 0.5) /
                                      static_cast<double>(ramp));
    }
    // The phase is worked out from the sample number, not summed up, so it does not drift.
    const double cycles = hz * static_cast<double>(i) / rate;
    const double sign = cycles - std::floor(cycles) < 0.5 ? 1.0 : -1.0;
    const long level = std::max(1L, std::lround(kToneAmplitude * envelope));
    out.push_back(static_cast<std::int16_t>(sign * static_cast<double>(level)));
  }
}

}  // namespace valdo
