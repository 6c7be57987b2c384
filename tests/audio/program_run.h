#pragma once
// Runs the real program in a pseudo-terminal of 80 x 25, the way a player starts it.
#include <functional>
#include <string>
#include <vector>

namespace valdo::test {

struct ProgramRun {
  std::string stderrText;            // all the program wrote to standard error
  std::string screen;                // all it wrote to the terminal
  double secondsToFirstOutput = -1;  // -1: it drew nothing within ten seconds
  bool done = false;                 // `until` came true
};

// Starts the program with `args` (and `env` added to its environment), waits for its first
// picture, types `keys`, waits up to five seconds for `until` (given what the terminal has shown
// so far) when there is one, then ends the program with SIGTERM.
ProgramRun runProgram(const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}, const std::string& keys = {},
                      const std::function<bool(const std::string& screen)>& until = {});

}  // namespace valdo::test
