// valdo: the game in a terminal. Reads the command line, sets up the terminal machine and
// runs the program on it; the terminal is given back on every way out.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/bench_against.h"
#include "app/command_line.h"
#include "app/common_actions.h"
#include "app/simulation_request.h"
#include "console/narration.h"
#include "flow/program.h"
#include "net/host_machine.h"
#include "net/host_server.h"
#include "net/invitations.h"
#include "net/join_client.h"
#include "platform/audio/sound_output.h"
#include "platform/terminal/signal_watch.h"
#include "platform/terminal/terminal_machine.h"
#include "platform/terminal/terminal_screen.h"
#include "sim/sim_command.h"

namespace {

// Runs of each program for --bench --against: enough for a median on a busy machine.
constexpr int kBenchRuns = 5;

// What a host needs beside the terminal, ready before the terminal is taken over.
struct Hosting {
  std::unique_ptr<valdo::net::HostLog> log;
  std::unique_ptr<valdo::net::HostServer> server;
};

// Listens, reads or makes the invitations and shows the links; false, with the message said,
// when the game cannot be hosted.
bool startHosting(const valdo::CommandLine& line, Hosting& hosting) {
  try {
    hosting.log = line.host.log.empty() ? std::make_unique<valdo::net::HostLog>()
                                        : std::make_unique<valdo::net::HostLog>(line.host.log);
    hosting.server = std::make_unique<valdo::net::HostServer>(
        valdo::net::HostAddress{line.host.address, line.host.port}, *hosting.log);
    const std::string base = hosting.server->base();
    const valdo::net::Invitations invitations = valdo::net::loadOrCreateInvitations(line.dir, base);
    hosting.server->start(invitations);
    std::printf(
        "Hosting on %s.\nGive each player the link of a seat; seats nobody opens are played at\n"
        "this keyboard. The links are kept in %s/%s.\n\n",
        base.c_str(), line.dir.c_str(), std::string(valdo::net::kInvitationsFile).c_str());
    for (int seat = 1; seat <= valdo::net::kSeats; ++seat) {
      std::printf("  seat %d  %s\n", seat, invitations.link(base, seat).c_str());
    }
    std::printf("  watch   %s\n\n", invitations.link(base, 0).c_str());
    if (line.host.address == "0.0.0.0" || line.host.address == "::") {
      std::puts("  (from other machines: put this machine's address in place of the one shown)\n");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdo: %s\n", e.what());
    return false;
  }
  // The host copies the links before the game screen covers them.
  if (::isatty(STDIN_FILENO) != 0) {
    std::fputs("Press Enter to start the game... ", stdout);
    std::fflush(stdout);
    std::string ignored;
    std::getline(std::cin, ignored);
  }
  return true;
}

// The machine lives in here, so the terminal is restored before any message.
// A signal that ended the game is left in `signal`, for main to end by once the sound file is
// closed.
int play(const valdo::CommandLine& line, const valdo::ProgramOptions& options,
         valdo::SoundOutput& sound, int& signal, Hosting* hosting) {
  try {
    valdo::TerminalMachine terminal(line.terminal, sound);
    if (hosting != nullptr) {
      valdo::net::HostMachine host(terminal, *hosting->server);
      valdo::Machine machine = host.machine();
      valdo::runProgram(machine, options);
      hosting->server->stop("THE GAME IS OVER");
      // The game is over: its links go with it, as its automatic save does.
      valdo::net::removeInvitations(options.dir);
    } else {
      valdo::Machine machine = terminal.machine();
      valdo::runProgram(machine, options);
    }
  } catch (const valdo::TerminalSignal& caught) {
    signal = caught.sig;
    return 128 + caught.sig;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdo: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fputs("valdo: unexpected error\n", stderr);
    return 1;
  }
  return 0;
}

// --join: another's game in this terminal.
int join(const valdo::CommandLine& line, valdo::SoundOutput& sound, int& signal) {
  valdo::net::JoinLink link;
  std::string error;
  if (!valdo::net::parseJoinLink(line.joinUrl, link, error)) {
    std::fprintf(stderr, "valdo: %s\n", error.c_str());
    return 2;
  }
  try {
    return valdo::net::runJoin(link, line.terminal, sound);
  } catch (const valdo::TerminalSignal& caught) {
    signal = caught.sig;
    return 128 + caught.sig;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdo: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  using valdo::CommandLine;
  const CommandLine line = valdo::parseCommandLine(argc, argv);
  if (const auto status = valdo::answerPlainAction(line, VALDO_VERSION)) return *status;
  if (line.action == CommandLine::Action::Bench && !line.benchAgainst.empty()) {
    return valdo::benchAgainst(line.benchAgainst, kBenchRuns, stdout, stderr);
  }
  if (valdo::isSimulatorAction(line)) {
    // The games need no terminal.
    int signal = 0;
    const int status = valdo::runSimulatorAction(line, false, signal);
    // Stopped by a signal: the summary is out, and the program ends by that signal.
    if (signal != 0) valdo::endBySignal(signal);
    return status;
  }
  valdo::ProgramOptions options;
  options.seed = line.seed;
  options.dir = line.dir;
  // A game that cannot start must leave no trace: the terminal is checked before the sound
  // file is created (which would empty a file of that name).
  try {
    valdo::checkTerminal();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdo: %s\n", e.what());
    return 1;
  }
  // --narrate: each line is written out at once, for whatever reads the other end as the game
  // goes (a pipe to a speech synthesizer).
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> narration(nullptr, std::fclose);
  if (!line.narrateFile.empty()) {
    // A reader that ends (the synthesizer closed) fails the writes, rather than ending the game.
    std::signal(SIGPIPE, SIG_IGN);
    narration.reset(std::fopen(line.narrateFile.c_str(), "w"));
    if (!narration) {
      std::fprintf(stderr, "valdo: --narrate: cannot write '%s'\n", line.narrateFile.c_str());
      return 2;
    }
    std::FILE* out = narration.get();
    options.feedListener = valdo::Narration([out](const std::string& text) {
      std::fputs(text.c_str(), out);
      std::fputc('\n', out);
      std::fflush(out);
    });
  }
  // The sound is opened before the terminal is taken over: its one-line notice can still be
  // printed, and stays readable above the game once the terminal is given back.
  valdo::SoundOutput sound;
  try {
    sound = valdo::openSoundOutput(line.terminal.sound, line.terminal.soundFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdo: --sound-file: %s\n", e.what());
    return 2;
  }
  if (!sound.notice.empty()) std::fprintf(stderr, "%s\n", sound.notice.c_str());
  int signal = 0;
  int status = 0;
  if (line.action == CommandLine::Action::Join) {
    status = join(line, sound, signal);
  } else {
    Hosting hosting;
    if (line.host.on && !startHosting(line, hosting)) return 1;
    status = play(line, options, sound, signal, line.host.on ? &hosting : nullptr);
  }
  // A sound file that could not be written is told once the game is over.
  if (sound.file != nullptr) {
    sound.file->close();
    if (!sound.file->error().empty()) {
      std::fprintf(stderr, "valdo: %s\n", sound.file->error().c_str());
    }
  }
  // End by the signal itself, so the shell sees how the game ended; the sound output is closed
  // first, since ending by a signal runs no destructors.
  if (signal != 0) {
    sound.sink.reset();
    valdo::endBySignal(signal);
  }
  return status;
}
