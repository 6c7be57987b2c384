// Thousands of simulated games with the state checker after every turn: no crash, no sanitizer
// report, no rule broken, no game stuck asking. Each table is its own test so that the test
// runner can spread them over the cores.
#include <gtest/gtest.h>

#include "sim/simulation.h"
#include "sim/soak_scale.h"

namespace valdo::sim {
namespace {

struct Soak {
  int seats;
  long games;
  long maxTurns;
  std::vector<std::pair<int, std::string>> options;
};

void soak(const Soak& table, std::uint64_t seed) {
  SimulationSettings settings;
  settings.seats = table.seats;
  settings.seed = seed;
  settings.maxTurns = table.maxTurns;
  settings.options = table.options;
  settings.checkInvariants = true;
  Simulator simulator;
  long endedByRules = 0;
  const long games = table.games * test::soakScale();
  for (long i = 0; i < games; ++i) {
    const GameResult r = simulator.play(settings, i);
    ASSERT_TRUE(r.problems.empty())
        << "game " << i << " of seed " << seed << ": " << r.problems.front();
    ASSERT_TRUE(r.end == GameEnd::rules || r.end == GameEnd::turnLimit);
    ASSERT_LE(r.turns, table.maxTurns);
    if (r.end == GameEnd::rules) ++endedByRules;
  }
  // Long enough games for the debts, the bankruptcies and the end of the game to be reached.
  EXPECT_GT(endedByRules, 0);
}

// Short games, so that thousands of them fit in the everyday run under the sanitizers; the
// soak command plays them to a thousand turns.
TEST(Soak, TwoSeats) {
  soak({2, 400, 200, {}}, 1);
}
TEST(Soak, TwoSeatsAgain) {
  soak({2, 400, 200, {}}, 11);
}
TEST(Soak, ThreeSeats) {
  soak({3, 400, 150, {}}, 2);
}
TEST(Soak, FourSeats) {
  soak({4, 300, 150, {}}, 3);
}
// Five seats go bankrupt late; less start cash brings the end within the short games.
TEST(Soak, FiveSeats) {
  soak({5, 250, 150, {{2, "1000"}}}, 4);
}

// Options that make the computer trade, build and buy back much more, and money tighter.
TEST(Soak, BusyOptions) {
  soak({4,
        250,
        150,
        {{2, "800"},
         {8, "3"},
         {9, ".9"},
         {10, "5"},
         {11, "1"},
         {16, "0"},
         {17, "0"},
         {19, "N"},
         {20, "1"},
         {21, "0"},
         {26, "9"},
         {27, "0"}}},
       5);
}

}  // namespace
}  // namespace valdo::sim
