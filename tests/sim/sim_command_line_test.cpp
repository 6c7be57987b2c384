// The headless commands on the command line, and the program running them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "support/command_line_args.h"
#include "support/game_files.h"

namespace valdo {
namespace {

CommandLine parse(std::vector<std::string> args) {
  return test::parseArgs(std::move(args));
}

TEST(SimulateCommandLine, ValuesAndDefaults) {
  const CommandLine c = parse({"--simulate", "10", "--seats", "3", "--seed", "4", "--max-turns",
                               "50", "--option", "2=3000", "--option=1=n", "--json", "--check"});
  ASSERT_EQ(c.action, CommandLine::Action::Simulate) << c.error;
  EXPECT_EQ(c.simulation.games, 10);
  EXPECT_EQ(c.simulation.seats, 3);
  EXPECT_EQ(c.seed, 4u);
  EXPECT_EQ(c.simulation.maxTurns, 50);
  EXPECT_EQ(c.simulation.options,
            (std::vector<std::pair<int, std::string>>{{2, "3000"}, {1, "n"}}));
  EXPECT_TRUE(c.simulation.json);
  EXPECT_TRUE(c.simulation.checkInvariants);

  const CommandLine d = parse({"--simulate=2"});
  ASSERT_EQ(d.action, CommandLine::Action::Simulate) << d.error;
  EXPECT_EQ(d.simulation.seats, 4);
  EXPECT_EQ(d.simulation.maxTurns, 1000);
  EXPECT_FALSE(d.seed.has_value());
  EXPECT_FALSE(d.simulation.json);
  EXPECT_EQ(parse({"--bench"}).action, CommandLine::Action::Bench);
}

TEST(SimulateCommandLine, BadValuesAreOneLineOfError) {
  const std::vector<std::vector<std::string>> bad = {
      {"--simulate", "0"},
      {"--simulate", "x"},
      {"--simulate", "-3"},
      {"--simulate", "1", "--seats", "1"},
      {"--simulate", "1", "--seats", "6"},
      {"--simulate", "1", "--max-turns", "0"},
      {"--simulate", "1", "--option", "28=1"},
      {"--simulate", "1", "--option", "0=1"},
      {"--simulate", "1", "--option", "2"},
      {"--simulate", "1", "--option", "2="},
      {"--simulate", "1", "--option", "2=1,5"},
      {"--simulate", "1", "--option", "x=1"},
      {"--json"},
      {"--seats", "3"},
      {"--bench", "--simulate", "1"},
      {"--simulate", "1", "--bench"},
  };
  for (const auto& args : bad) {
    const CommandLine c = parse(args);
    EXPECT_EQ(c.action, CommandLine::Action::Error) << args[0] << " " << args.back();
    EXPECT_EQ(c.error.rfind("valdo: ", 0), 0u) << c.error;
    EXPECT_EQ(c.error.find('\n'), std::string::npos) << c.error;
  }
}

TEST(SimulateCommandLine, HelpNamesEveryOption) {
  const std::string help = helpText();
  for (const char* item : {"--simulate N", "--seats K", "--max-turns T", "--option I=TEXT",
                           "--json", "--check", "--bench"}) {
    EXPECT_NE(help.find(item), std::string::npos) << item;
  }
}

#ifdef VALDO_BINARY
// Runs the program with standard error to a file: not a terminal, so no progress bar.
int run(const std::string& args, std::string& out, std::string& err) {
  const test::TempFolder folder;
  const std::string errFile = (folder / "stderr.txt").string();
  const std::string command =
      std::string(VALDO_BINARY) + " " + args + " 2>" + errFile + " </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buf[512];
  out.clear();
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) out += buf;
  const int status = pclose(pipe);
  err.clear();
  if (FILE* f = std::fopen(errFile.c_str(), "r")) {
    while (std::fgets(buf, sizeof buf, f) != nullptr) err += buf;
    std::fclose(f);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SimulateCommandLine, TheProgramPrintsTheSummary) {
  std::string out;
  std::string err;
  ASSERT_EQ(run("--simulate 3 --seed 1 --max-turns 40 --json --check", out, err), 0) << err;
  EXPECT_EQ(out.rfind("{\n  \"games\": 3,", 0), 0u) << out;
  EXPECT_NE(out.find("\"landing_share\": ["), std::string::npos) << out;
  EXPECT_EQ(err, "");
  const std::string json = out;
  ASSERT_EQ(run("--simulate 3 --seed 1 --max-turns 40 --json", out, err), 0);
  EXPECT_EQ(out, json);  // the same seed, the same games

  ASSERT_EQ(run("--simulate 2 --seats 5 --max-turns 30 --option 17=0", out, err), 0) << err;
  EXPECT_NE(out.find("2 simulated games of 5 computer seats"), std::string::npos) << out;
  EXPECT_NE(out.find("Options: 17=0"), std::string::npos) << out;
  EXPECT_NE(out.find("Landings per square"), std::string::npos) << out;
  EXPECT_EQ(run("--simulate 2 --seats 9", out, err), 2);
}
#endif

}  // namespace
}  // namespace valdo
