// valdo: the game in a terminal. Reads the command line, sets up the terminal machine and
// runs the program on it; the terminal is given back on every way out.
#include <chrono>
#include <cstdio>
#include <exception>

#include "flow/program.h"
#include "platform/terminal/command_line.h"
#include "platform/terminal/terminal_machine.h"
#include "sim/sim_command.h"

namespace {

// --simulate: the games need no terminal. Without --seed the clock seeds the run, and the
// summary shows the seed so that the run can be repeated.
int simulate(const valdo::CommandLine& line) {
  valdo::sim::SimulationSettings settings;
  settings.games = line.simulation.games;
  settings.seats = line.simulation.seats;
  settings.maxTurns = line.simulation.maxTurns;
  settings.options = line.simulation.options;
  settings.checkInvariants = line.simulation.checkInvariants;
  settings.seed =
      line.seed
          ? *line.seed
          : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return valdo::sim::runSimulation(settings, line.simulation.json, stdout, stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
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
      return valdo::sim::runBench(stdout);
    case CommandLine::Action::Play:
      break;
  }
  valdo::ProgramOptions options;
  options.seed = line.seed;
  options.dir = line.dir;
  // The machine lives inside the try block, so the terminal is restored before any message.
  try {
    valdo::TerminalMachine terminal(line.terminal);
    valdo::Machine machine = terminal.machine();
    valdo::runProgram(machine, options);
  } catch (const valdo::TerminalSignal& signal) {
    return 128 + signal.sig;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdo: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fputs("valdo: unexpected error\n", stderr);
    return 1;
  }
  return 0;
}
