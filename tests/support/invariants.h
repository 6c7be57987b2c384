#pragma once
// The state checker of the game (core/invariants.h) for the tests: the same rules, and a form
// for EXPECT_TRUE that lists what is broken.
#include <gtest/gtest.h>

#include "core/invariants.h"

namespace valdo {
class Game;
}

namespace valdo::test {

using valdo::InvariantOptions;
using valdo::invariantViolations;

// For EXPECT_TRUE(invariantsHold(game)): lists what is broken on failure.
::testing::AssertionResult invariantsHold(const Game& game, InvariantOptions options = {});

}  // namespace valdo::test
