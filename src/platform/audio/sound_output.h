#pragma once
// What the terminal program plays its tones and beeps through, chosen on the command line.
#include <memory>
#include <string>

#include "platform/audio/sample_sink.h"
#include "platform/audio/sound_card.h"
#include "platform/audio/wav_writer.h"

namespace valdo {

enum class SoundMode {
  Auto,   // the sound card when one can be opened, else the terminal bell, without a word
  Audio,  // the sound card; without one a one-line notice, then the terminal bell
  Bell,   // beeps ring the terminal bell; tones are not heard and take no time
  Off,    // silent
};

struct SoundOutput {
  // Plays every tone and beep; null when tones are not heard (and so take no time).
  std::unique_ptr<SampleSink> sink;
  // The sink when it is a sound file, so that a write error can be told after the game.
  WavWriter* file = nullptr;
  // Without a sink: whether beeps ring the terminal bell.
  bool bell = false;
  // One line for the player ("" when there is nothing to say).
  std::string notice;
};

using SoundCardOpener = std::unique_ptr<SampleSink> (*)();

// Opens the output: the sound file when one is named (in place of the sound card, whatever
// the mode), else by the mode. Run before the terminal is taken over, so the notice can still
// be printed. Throws std::runtime_error when the sound file cannot be created.
SoundOutput openSoundOutput(SoundMode mode, const std::string& soundFile,
                            SoundCardOpener openCard = openSoundCard);

}  // namespace valdo
