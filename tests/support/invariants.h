#pragma once
// The rules the game state keeps between operations, checked over a whole GameState: who
// holds which deed, the group marks, where buildings stand, the tokens, the seats in play, and
// the ranges of cash and of the bank's stock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace valdo {
class Game;
}

namespace valdo::test {

struct InvariantOptions {
  // The group marks are only right after the analysis has run for every seat.
  bool marksAnalyzed = true;
  // Cash may be below zero only while a debt is being settled.
  bool debtsSettled = true;
};

// Every rule broken, one line each; empty when the state is sound.
std::vector<std::string> invariantViolations(const Game& game, InvariantOptions options = {});

// For EXPECT_TRUE(invariantsHold(game)): lists what is broken on failure.
::testing::AssertionResult invariantsHold(const Game& game, InvariantOptions options = {});

}  // namespace valdo::test
