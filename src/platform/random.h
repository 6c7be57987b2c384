#pragma once
// The random numbers of the terminal and the simulator.
#include <cstdint>

#include "platform/machine.h"

namespace valdo {

// A small, fast generator (xoshiro256**, seeded through splitmix64). The game needs uniform
// numbers only; speed matters for the headless simulation.
class FastRandom final : public Random {
 public:
  explicit FastRandom(std::uint64_t seed = 0) { FastRandom::seed(seed); }
  double next() override { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }
  void nextMany(double* out, int count) override {
    for (int i = 0; i < count; ++i) out[i] = next();
  }
  void seed(std::uint64_t seed) override;
  std::uint64_t nextBits() {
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

 private:
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t s_[4]{};
};

}  // namespace valdo
