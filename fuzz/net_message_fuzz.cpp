// Feeds arbitrary bytes to the decoders of the network game's messages, both directions: a
// malformed message must come back as Malformed, never crash or read out of bounds. What decodes
// must encode back to the same bytes, so the two sides of the protocol agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "net/protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace valdo::net;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ClientMessage client = decodeClientMessage(bytes);
  if (const auto* key = std::get_if<KeyPress>(&client)) {
    if (encode(*key) != bytes) std::abort();
  } else if (const auto* hello = std::get_if<Hello>(&client)) {
    if (encode(*hello) != bytes) std::abort();
  }
  const HostMessage host = decodeHostMessage(bytes);
  if (const auto* update = std::get_if<ScreenUpdate>(&host)) {
    Picture picture;
    update->applyTo(picture);
    if (update->whole && encodeScreen(nullptr, picture) != bytes) std::abort();
  } else if (const auto* status = std::get_if<Status>(&host)) {
    if (encode(*status) != bytes) std::abort();
  }
  return 0;
}
