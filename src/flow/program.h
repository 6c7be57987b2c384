#pragma once
// The whole program on one machine: start-up, play, and the end the players choose.
#include <cstdint>
#include <optional>
#include <string>

#include "console/message_feed.h"
#include "platform/machine.h"

namespace valdo {

struct ProgramOptions {
  // Seeds the dice; without it the seed comes from the time of day as the game always did.
  std::optional<std::uint64_t> seed;
  // Folder holding the saved game and the high-score file.
  std::string dir = ".";
  // Listens to the game's message feed from the start (a narration for the blind), if given.
  MessageFeed::Listener feedListener;
};

// Runs until the players end the program. Returns normally; the caller restores the terminal.
void runProgram(Machine& machine, const ProgramOptions& options);

}  // namespace valdo
