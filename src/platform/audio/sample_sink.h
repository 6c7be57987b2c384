#pragma once
// Where the speaker's samples go: a WAV file or the sound card.
#include <cstddef>
#include <cstdint>
#include <span>

namespace valdo {

class SampleSink {
 public:
  virtual ~SampleSink() = default;
  virtual int sampleRate() const = 0;
  // The longest silence between two tones that is worth writing out. After a longer one
  // everything written has been heard, and the next tone starts a new run (beginRun).
  virtual double longestSilence() const = 0;
  // Nothing written before is still sounding; what follows starts afresh.
  virtual void beginRun() = 0;
  // Mono samples in time order; silence is written as zeros.
  virtual void write(std::span<const std::int16_t> samples) = 0;
  virtual void writeSilence(std::size_t frames) = 0;
};

}  // namespace valdo
