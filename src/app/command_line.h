#pragma once
// The command line of the terminal program, in the usual GNU style.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/terminal_machine.h"

namespace valdo {

struct CommandLine {
  enum class Action { Play, Help, Version, Error, Simulate, Bench };
  Action action = Action::Play;
  std::string error;  // one line, for Action::Error
  std::optional<std::uint64_t> seed;
  std::string dir = ".";
  TerminalOptions terminal;

  // --simulate N and the options that go with it only.
  struct Simulation {
    long games = 0;
    int seats = 4;
    long maxTurns = 1000;
    std::vector<std::pair<int, std::string>> options;  // --option I=TEXT, in the order given
    bool json = false;
    bool checkInvariants = false;
  };
  Simulation simulation;
};

CommandLine parseCommandLine(int argc, char* const argv[]);

// The text of --help: every option and the game's keys.
const char* helpText();

}  // namespace valdo
