#pragma once
// How much bigger than in the everyday test run the soak and monkey tests are: the soak
// command (scripts/soak) sets VALDO_SOAK_SCALE; the everyday run leaves it at 1.
#include <cstdlib>

namespace valdo::test {

inline long soakScale() {
  const char* text = std::getenv("VALDO_SOAK_SCALE");
  const long scale = text == nullptr ? 1 : std::atol(text);
  return scale < 1 ? 1 : scale;
}

}  // namespace valdo::test
