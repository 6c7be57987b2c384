// The simulator, the benchmark and the report merger built with Emscripten for node, apart
// from the page: the game code in WebAssembly can be checked against the native build without
// the page carrying any of it. No key is read, so this build needs no ASYNCIFY.
#include <cstdio>

#include "app/command_line.h"
#include "app/common_actions.h"
#include "app/simulation_request.h"
#include "sim/sim_command.h"

namespace {

int run(int argc, char* argv[]) {
  using valdo::CommandLine;
  const CommandLine line = valdo::parseCommandLine(argc, argv);
  if (const auto status = valdo::answerPlainAction(line, VALDO_VERSION)) return *status;
  if (line.action == CommandLine::Action::Bench && !line.benchAgainst.empty()) {
    // Comparing runs another program, which the simulator under node has no way to start.
    std::fputs("valdo: --against needs the terminal program\n", stderr);
    return 2;
  }
  if (valdo::isSimulatorAction(line)) {
    // No threads here.
    int signal = 0;
    return valdo::runSimulatorAction(line, true, signal);
  }
  std::fputs("valdo: this build only simulates; the game is played in the page\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int status = run(argc, argv);
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}
