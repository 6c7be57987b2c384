// The sound card through ALSA's library.
#include <alsa/asoundlib.h>
#include <pthread.h>

#include <csignal>

#include "platform/audio/device_player.h"
#include "platform/audio/sound_card.h"
#include "platform/audio/tone_synth.h"

namespace valdo {
namespace {

// The device's buffer: long enough to ride out a busy moment of the machine, short enough
// that the sound follows the screen closely.
constexpr unsigned kBufferMicroseconds = 100000;
// Silence queued ahead at the start of every run of tones (see DevicePlayer).
constexpr double kCushionSeconds = 0.04;

// ALSA reports every step of a failed open on standard error ("cannot find card '0'" and
// more) unless told otherwise; with the game on the screen that would wreck the picture.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

class AlsaStream final : public PcmStream {
 public:
  explicit AlsaStream(snd_pcm_t* pcm) : pcm_(pcm) {}
  ~AlsaStream() override {
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
  }
  AlsaStream(const AlsaStream&) = delete;
  AlsaStream& operator=(const AlsaStream&) = delete;

  int sampleRate() const override { return kSampleRate; }

  bool write(std::span<const std::int16_t> samples) override {
    while (!samples.empty()) {
      const snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples.data(), samples.size());
      if (n < 0) {
        // An underrun (the game was quiet for a moment) or a suspend: take up again, silently.
        if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) return false;
        continue;
      }
      samples = samples.subspan(static_cast<std::size_t>(n));
    }
    return true;
  }

  void restart() override {
    // Nothing is dropped: whatever the device still holds is the end of the last run.
    const snd_pcm_state_t state = snd_pcm_state(pcm_);
    if (state == SND_PCM_STATE_XRUN || state == SND_PCM_STATE_SETUP) snd_pcm_prepare(pcm_);
  }

 private:
  snd_pcm_t* pcm_;
};

// Mono 16-bit at our rate (the library converts when the device differs), starting to play
// as soon as anything is written: a lone short tone must not wait for the buffer to fill.
bool configure(snd_pcm_t* pcm) {
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                         kBufferMicroseconds) < 0) {
    return false;
  }
  snd_pcm_sw_params_t* sw = nullptr;
  if (snd_pcm_sw_params_malloc(&sw) < 0) return false;
  const bool ok = snd_pcm_sw_params_current(pcm, sw) >= 0 &&
                  snd_pcm_sw_params_set_start_threshold(pcm, sw, 1) >= 0 &&
                  snd_pcm_sw_params(pcm, sw) >= 0;
  snd_pcm_sw_params_free(sw);
  // Opened without blocking so that a busy device is refused at once; writes do block.
  return ok && snd_pcm_nonblock(pcm, 0) >= 0;
}

// Threads started while this is alive (ours, and any the sound server's client library
// starts) inherit a mask that blocks every signal, so the terminal's signals always reach the
// game's thread.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &saved_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t saved_{};
};

}  // namespace

std::unique_ptr<SampleSink> openSoundCard() {
  const SignalsBlocked blocked;
  snd_lib_error_set_handler(ignoreAlsaMessage);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    return nullptr;
  }
  if (!configure(pcm)) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::make_unique<DevicePlayer>(std::make_unique<AlsaStream>(pcm), kCushionSeconds);
}

bool soundCardSupported() {
  return true;
}

}  // namespace valdo
