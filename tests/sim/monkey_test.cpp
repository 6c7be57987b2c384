// Random keys at every seat: no crash, no sanitizer report, no rule of the state broken after
// any key, and never a key after which the game stops taking keys or takes them for ever
// without the turn moving on.
#include "sim/monkey.h"

#include <gtest/gtest.h>

#include "sim/soak_scale.h"

namespace valdo::test {
namespace {

struct Table {
  std::vector<std::string> seats;
  bool color;
};

void playAll(const std::vector<Table>& tables, std::uint64_t firstSeed, int seedsEach, long keys) {
  std::uint64_t seed = firstSeed;
  for (const Table& t : tables) {
    for (long i = 0; i < seedsEach * soakScale(); ++i, ++seed) {
      MonkeySettings settings;
      settings.seats = t.seats;
      settings.color = t.color;
      settings.seed = seed;
      settings.keys = keys;
      const MonkeyOutcome out = playMonkeyGame(settings);
      ASSERT_TRUE(out.problems.empty()) << out.problems.front();
      EXPECT_GT(out.turns, 0) << "seed " << seed;
    }
  }
}

TEST(Monkey, OneHumanAndTheComputer) {
  playAll({{{"ANN", "PC"}, true}, {{"ANN", "PC"}, false}}, 100, 6, 3000);
}

TEST(Monkey, SeveralHumansAndTheComputer) {
  playAll({{{"ANN", "BOB", "PC"}, true}, {{"ANN", "BOB", "CAT", "DAN", "PC"}, true}}, 200, 5, 3000);
}

TEST(Monkey, HumansOnly) {
  playAll({{{"ANN", "BOB"}, true}, {{"ANN", "BOB", "CAT", "DAN"}, false}}, 300, 5, 3000);
}

}  // namespace
}  // namespace valdo::test
