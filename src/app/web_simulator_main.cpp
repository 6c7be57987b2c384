// The simulator, the benchmark and the report merger built with Emscripten for node, apart
// from the page: the game code in WebAssembly can be checked against the native build without
// the page carrying any of it. No key is read, so this build needs no ASYNCIFY.
#include <cstdio>

#include "app/command_line.h"
#include "app/simulation_request.h"
#include "sim/sim_command.h"

namespace {

int simulate(const valdo::CommandLine& line) {
  const valdo::sim::SimulationSettings settings = valdo::simulationSettings(line);
  // No threads here: every game on this one, whatever --jobs says (the games are the same for
  // any number of workers).
  const valdo::sim::Shard shard = valdo::simulationShard(line);
  int signal = 0;
  return valdo::sim::runSimulation(settings, shard, 1, valdo::simulationOutput(line), stdout,
                                   stderr, signal);
}

int run(int argc, char* argv[]) {
  using valdo::CommandLine;
  const CommandLine line = valdo::parseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(valdo::helpText(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::puts("valdo " VALDO_VERSION);
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "%s\n", line.error.c_str());
      return 2;
    case CommandLine::Action::Simulate:
      return simulate(line);
    case CommandLine::Action::Bench:
      if (!line.benchAgainst.empty()) {
        // Comparing runs another program, which the simulator under node has no way to start.
        std::fputs("valdo: --against needs the terminal program\n", stderr);
        return 2;
      }
      return valdo::sim::runBench(1, stdout);
    case CommandLine::Action::Merge:
      return valdo::sim::runMerge(line.mergeFiles, valdo::simulationOutput(line), stdout, stderr);
    case CommandLine::Action::Play:
      break;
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
