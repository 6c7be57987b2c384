#pragma once
// The command line of the terminal program, in the usual GNU style.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal/terminal_machine.h"

namespace valdo {

struct CommandLine {
  enum class Action { Play, Help, Version, Error };
  Action action = Action::Play;
  std::string error;  // one line, for Action::Error
  std::optional<std::uint64_t> seed;
  std::string dir = ".";
  TerminalOptions terminal;
};

CommandLine parseCommandLine(int argc, char* const argv[]);

// The text of --help: every option and the game's keys.
const char* helpText();

}  // namespace valdo
