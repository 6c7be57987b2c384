#include "platform/audio/audio_speaker.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/tone_synth.h"

namespace valdo {

AudioSpeaker::AudioSpeaker(SampleSink& sink, SoundClock& clock) : sink_(sink), clock_(clock) {}

void AudioSpeaker::tone(double hz, double ticks) {
  if (!(ticks > 0)) return;
  const double rate = sink_.sampleRate();
  const double now = clock_.now();
  // A silence longer than the sink keeps going means all before has been heard: start a new
  // run at this tone rather than write a long stretch of nothing.
  if (!running_ || (now - origin_) * rate - end_ > sink_.longestSilence() * rate) {
    sink_.beginRun();
    running_ = true;
    origin_ = now;
    end_ = 0;
    written_ = 0;
  }
  const double start = std::max(end_, (now - origin_) * rate);
  const auto first = static_cast<std::int64_t>(std::llround(start));
  if (first > written_) sink_.writeSilence(static_cast<std::size_t>(first - written_));
  end_ = start + ticks / kTicksPerSecond * rate;
  written_ = std::max(first, static_cast<std::int64_t>(std::llround(end_)));
  samples_.clear();
  renderTone(hz, static_cast<std::size_t>(written_ - first), sink_.sampleRate(), samples_);
  sink_.write(samples_);
  if (!background_) clock_.holdUntil(origin_ + end_ / rate);
}

void AudioSpeaker::beep() {
  tone(kBeepHz, kBeepTicks);
}

}  // namespace valdo
