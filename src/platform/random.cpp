/*
 * Spreads one seed over four state words and steps them for each number, so the same seed repeats
 * the same sequence.
 */
#include "platform/random.h"

namespace valdo {
namespace {
std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void FastRandom::seed(std::uint64_t seed) {
  std::uint64_t z = seed;
  for (auto& s : s_) {
    z += 0x9E3779B97F4A7C15ULL;
    std::uint64_t x = z;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    s = x ^ (x >> 31);
  }
}

std::uint64_t FastRandom::nextBits() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double FastRandom::next() {
  // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
  return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

}  // namespace valdo
