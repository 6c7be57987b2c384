/*
 * Spreads one seed over the four words nextBits() steps through.
 */
#include "platform/random.h"

namespace valdo {

void FastRandom::seed(std::uint64_t seed) {
  std::uint64_t z = seed;
  for (auto& s : s_) {
    // Each z differs, so the state is never all zero, even from seed 0.
    z += 0x9E3779B97F4A7C15ULL;
    std::uint64_t x = z;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    s = x ^ (x >> 31);
  }
}

}  // namespace valdo
