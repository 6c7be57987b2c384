// A fixed set of simulated games, pinned by the checksum of their final states and pages. Any
// change that alters play, however slightly (a screen, a pause, a random draw, a rule), moves
// the checksum; such a change must update the pinned value on purpose and say why.
#include <gtest/gtest.h>

#include <cstdint>

#include "sim/simulation.h"

namespace valdo::sim {
namespace {

struct PinnedRun {
  const char* what;
  int seats;
  std::uint64_t seed;
  long games;
  long maxTurns;
  std::uint64_t checksum;
};

// Four seats mostly reach the turn limit; two seats mostly end by the rules (bankruptcy, an
// unpaid debt), so between them every way a game ends is played.
constexpr PinnedRun kPinnedRuns[] = {
    {"four seats", 4, 7, 60, 1000, 0x7767768835000e07ULL},
    {"two seats", 2, 7, 60, 1000, 0xe0429c17d8fee10eULL},
};

TEST(PinnedRun, TheFixedGamesEndInThePinnedStatesAndPages) {
  for (const PinnedRun& run : kPinnedRuns) {
    SimulationSettings settings;
    settings.seats = run.seats;
    settings.seed = run.seed;
    settings.maxTurns = run.maxTurns;
    // Every page kept, so that the pages can be pinned too.
    settings.fullScreens = true;
    std::uint64_t checksum = 0;
    Simulator simulator;
    for (long i = 0; i < run.games; ++i) {
      const GameResult result = simulator.play(settings, i);
      ASSERT_TRUE(result.problems.empty())
          << run.what << ", game " << i << ": " << result.problems.front();
      // Combined in the order of the games.
      checksum = (checksum ^ result.pagesChecksum) * 0x100000001B3ULL + 1;
    }
    EXPECT_EQ(checksum, run.checksum) << run.what << ": 0x" << std::hex << checksum;
  }
}

}  // namespace
}  // namespace valdo::sim
