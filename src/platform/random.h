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
  double next() override;
  void seed(std::uint64_t seed) override;
  std::uint64_t nextBits();

 private:
  std::uint64_t s_[4]{};
};

}  // namespace valdo
