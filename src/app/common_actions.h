// The actions of the command line that every edition of the program answers alike, so that the
// terminal's main, the page's and the node simulator's cannot drift apart.
#pragma once

#include <cstdio>
#include <optional>

#include "app/command_line.h"

namespace valdo {

// --help, --version and a command line that could not be read: the exit status, or nothing
// for the actions the edition carries out itself.
inline std::optional<int> answerPlainAction(const CommandLine& line, const char* version) {
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(helpText(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("valdo %s\n", version);
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "%s\n", line.error.c_str());
      return 2;
    case CommandLine::Action::Simulate:
    case CommandLine::Action::Bench:
    case CommandLine::Action::Merge:
    case CommandLine::Action::Play:
    case CommandLine::Action::Join:
      break;
  }
  return std::nullopt;
}

// Whether the action needs the simulator: --simulate, --bench or --merge.
inline bool isSimulatorAction(const CommandLine& line) {
  return line.action == CommandLine::Action::Simulate ||
         line.action == CommandLine::Action::Bench || line.action == CommandLine::Action::Merge;
}

}  // namespace valdo
