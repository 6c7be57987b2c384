#pragma once
// The PC speaker made of samples. Every tone is laid on one timeline: it starts when it is
// asked for, or when the tones before it have ended if they are still sounding, so the
// silences between tones fall as they did in play. A foreground tone holds the game until
// its end on that timeline; a background tone is queued and the game goes on at once.
#include <cstdint>
#include <vector>

#include "platform/audio/sample_sink.h"
#include "platform/machine.h"

namespace valdo {

// The time the timeline is laid out in, and the way a foreground tone holds the game.
class SoundClock {
 public:
  virtual ~SoundClock() = default;
  // Seconds since some fixed moment; never goes back.
  virtual double now() = 0;
  // Returns once now() has reached `time` (at once when it has already passed).
  virtual void holdUntil(double time) = 0;
};

class AudioSpeaker final : public Speaker {
 public:
  AudioSpeaker(SampleSink& sink, SoundClock& clock);

  void tone(double hz, double ticks) override;
  void beep() override;
  void setBackground(bool background) override { background_ = background; }
  bool background() const { return background_; }

 private:
  SampleSink& sink_;
  SoundClock& clock_;
  bool background_ = false;
  bool running_ = false;  // a run has begun
  double origin_ = 0;     // the clock's time at the run's first frame
  // End of the sound laid so far, in frames since the origin, kept unrounded so that many
  // short tones do not drift; `written_` is the same end rounded, as written to the sink.
  double end_ = 0;
  std::int64_t written_ = 0;
  std::vector<std::int16_t> samples_;  // reused for every tone
};

}  // namespace valdo
