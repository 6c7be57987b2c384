// Built without a sound library: there is never a sound card.
#include "platform/audio/sound_card.h"

namespace valdo {

std::unique_ptr<SampleSink> openSoundCard() {
  return nullptr;
}

bool soundCardSupported() {
  return false;
}

}  // namespace valdo
