#pragma once
// What the end of a game says comes next, for the tests that reach it.
#include <optional>

#include "core/flow_control.h"

namespace valdo::test {

inline constexpr GameEnds::Next kLeaveProgram = GameEnds::Next::leaveProgram;
inline constexpr GameEnds::Next kResumePlay = GameEnds::Next::resumePlay;
inline constexpr GameEnds::Next kSaveDialogue = GameEnds::Next::saveDialogue;

// Runs `play` and gives what the end of the game it reached says comes next; nothing when
// `play` returned without reaching it.
template <typename Play>
std::optional<GameEnds::Next> nextAfter(Play&& play) {
  try {
    play();
  } catch (const GameEnds& end) {
    return end.next;
  }
  return std::nullopt;
}

}  // namespace valdo::test
