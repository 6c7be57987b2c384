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
  enum class Action { Play, Help, Version, Error, Simulate, Bench, Merge, Join };
  Action action = Action::Play;
  std::string error;  // one line, for Action::Error
  std::optional<std::uint64_t> seed;
  std::string dir = ".";
  // --narrate FILE: the story of the game as lines of text, for a speech synthesizer or a
  // braille display.
  std::string narrateFile;
  TerminalOptions terminal;

  // --host [ADDRESS:]PORT: play here and let others join over the network.
  struct Host {
    bool on = false;
    std::string address = "127.0.0.1";
    int port = 0;
    std::string log;  // --host-log FILE
  };
  Host host;
  // --join URL: show and play a hosted game from here.
  std::string joinUrl;

  // --simulate N and the options that go with it only.
  struct Simulation {
    long games = 0;
    int seats = 4;
    long maxTurns = 1000;
    std::vector<std::pair<int, std::string>> options;  // --option I=TEXT, in the order given
    bool json = false;
    bool checkInvariants = false;
    int jobs = 0;  // --jobs N (also for --bench); 0: every core for --simulate, one for --bench
    long shardPart = 1;  // --shard I/K
    long shardCount = 1;
    std::string csvFile;   // --csv FILE
    std::string plotFile;  // --plot FILE.svg (also for --merge)
    bool fullScreens = false;
  };
  Simulation simulation;
  // --merge FILE...: the JSON summaries of the shards of one run.
  std::vector<std::string> mergeFiles;
  // --bench --against OTHER: the other build to compare with.
  std::string benchAgainst;
};

CommandLine parseCommandLine(int argc, char* const argv[]);

// The text of --help: every option and the game's keys.
const char* helpText();

}  // namespace valdo
