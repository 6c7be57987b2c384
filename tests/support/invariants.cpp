/*
 * Turns the list of broken rules into a test result: success when it is empty, otherwise a failure
 * with one indented line per entry.
 */
#include "support/invariants.h"

#include <string>
#include <vector>

namespace valdo::test {

::testing::AssertionResult invariantsHold(const Game& game, InvariantOptions options) {
  const std::vector<std::string> broken = invariantViolations(game, options);
  if (broken.empty()) return ::testing::AssertionSuccess();
  auto result = ::testing::AssertionFailure();
  for (const std::string& line : broken) result << "\n  " << line;
  return result;
}

}  // namespace valdo::test
