#pragma once
// The sound card: the system's default output, which on a desktop is the sound server
// (PipeWire or PulseAudio through their ALSA plugins) and otherwise ALSA itself.
#include <memory>

#include "platform/audio/sample_sink.h"

namespace valdo {

// A sink playing through the sound card, or null when none can be opened (or the program was
// built without sound-card support). Never waits for a busy device and prints nothing: the
// terminal may already belong to the game.
std::unique_ptr<SampleSink> openSoundCard();

// Whether this build can play through a sound card at all.
bool soundCardSupported();

}  // namespace valdo
