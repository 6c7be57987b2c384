/*
 * Settles once where sound goes: a named file wins over the mode, then comes the card, then the
 * terminal bell, and Off leaves neither sink nor bell.
 */
#include "platform/audio/sound_output.h"

#include "platform/audio/tone_synth.h"

namespace valdo {

SoundOutput openSoundOutput(SoundMode mode, const std::string& soundFile,
                            SoundCardOpener openCard) {
  SoundOutput out;
  if (!soundFile.empty()) {
    auto file = std::make_unique<WavWriter>(soundFile, kSampleRate);
    // The plain pointer is taken before the move empties `file`; it stays valid only while `sink`
    // owns the writer.
    out.file = file.get();
    out.sink = std::move(file);
    return out;
  }
  if (mode == SoundMode::Auto || mode == SoundMode::Audio) out.sink = openCard();
  if (out.sink) return out;
  out.bell = mode != SoundMode::Off;
  if (mode == SoundMode::Audio) {
    out.notice = soundCardSupported()
                     ? "valdo: no sound device could be opened; beeps ring the terminal bell"
                     : "valdo: no sound device could be opened (this valdo was built without "
                       "sound-card support); beeps ring the terminal bell";
  }
  return out;
}

}  // namespace valdo
