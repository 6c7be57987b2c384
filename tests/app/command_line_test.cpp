/*
 * Feeds argument lists to the command-line parser and checks the action it chooses, the values it
 * stores and the wording of its refusals. A failure comes back in the result as an Error action
 * with a message, so the game's settings count only when the action is Play. When VALDO_BINARY is
 * defined, a last test starts the built program through the shell and checks its exit codes and
 * output.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/command_line_args.h"

namespace valdo {
namespace {

CommandLine parse(std::vector<std::string> args) {
  return test::parseArgs(std::move(args));
}

TEST(CommandLine, Defaults) {
  const CommandLine c = parse({});
  EXPECT_EQ(c.action, CommandLine::Action::Play);
  EXPECT_FALSE(c.seed.has_value());
  EXPECT_EQ(c.dir, ".");
  EXPECT_EQ(c.terminal.sound, SoundMode::Auto);
  EXPECT_DOUBLE_EQ(c.terminal.pauseUnitMs, 0.5);
}

TEST(CommandLine, Values) {
  const CommandLine c =
      parse({"--seed", "18446744073709551615", "--sound=off", "--pause-unit", "0", "--dir", "/"});
  ASSERT_EQ(c.action, CommandLine::Action::Play) << c.error;
  // 2^64 - 1, the largest seed that 64 unsigned bits can hold; the bad input below has the next
  // number up. The seed is optional, and an empty one would compare unequal here.
  EXPECT_EQ(c.seed, 18446744073709551615ULL);
  EXPECT_EQ(c.terminal.sound, SoundMode::Off);
  EXPECT_DOUBLE_EQ(c.terminal.pauseUnitMs, 0.0);
  EXPECT_EQ(c.dir, "/");
  // A fraction needs no digit before the point, but a lone point is refused below.
  EXPECT_DOUBLE_EQ(parse({"--pause-unit", ".25"}).terminal.pauseUnitMs, 0.25);
  EXPECT_DOUBLE_EQ(parse({"--pause=2"}).terminal.pauseUnitMs, 2.0);  // unique abbreviation
  EXPECT_EQ(parse({"--seed", "42"}).seed, 42u);
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parse({"-h"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::Version);
  EXPECT_EQ(parse({"-V"}).action, CommandLine::Action::Version);
  const std::string help = helpText();
  for (const char* item :
       {"--help", "--version", "--seed", "--sound", "--pause-unit", "--dir", "F1", "F2", "F3", "F4",
        "F5", "F6", "F7", "F9", "F10", "Ctrl+F1", "Alt+1", "Alt+0", "Alt+O"}) {
    EXPECT_NE(help.find(item), std::string::npos) << item;
  }
}

TEST(CommandLine, BadInputIsOneLineOfError) {
  // The pause unit has its own narrow number format: -1, 1e3 and nan are refused although strtod
  // would read all three.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"-x"},
      {"--s", "1"},  // ambiguous: --seed or --sound
      {"--seed"},
      {"--seed", "x"},
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--seed", ""},
      {"--sound", "loud"},
      {"--pause-unit", "-1"},
      {"--pause-unit", "1e3"},
      {"--pause-unit", "."},
      {"--pause-unit", "nan"},
      {"--dir", "/no/such/folder"},
      {"game.dat"},
  };
  for (const auto& args : bad) {
    const CommandLine c = parse(args);
    EXPECT_EQ(c.action, CommandLine::Action::Error) << args[0];
    // rfind from position 0 can match only at the very start, so this checks the prefix.
    EXPECT_EQ(c.error.rfind("valdo: ", 0), 0u) << c.error;
    EXPECT_EQ(c.error.find('\n'), std::string::npos) << c.error;
  }
}

TEST(CommandLine, MessagesNameTheOptionAndStrayArgumentsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The message names the bare option, so --seats=3 gives the same text as --seats 3.
  const Case cases[] = {
      {{"--seats", "3"}, "valdo: '--seats' goes only with --simulate (see valdo --help)"},
      {{"--seats=3"}, "valdo: '--seats' goes only with --simulate (see valdo --help)"},
      {{"--help=3"}, "valdo: option --help takes no value (see valdo --help)"},
      {{"--json=1", "--simulate", "2"}, "valdo: option --json takes no value (see valdo --help)"},
      {{"--version", "extra"}, "valdo: unexpected argument 'extra' (see valdo --help)"},
      {{"--help", "extra"}, "valdo: unexpected argument 'extra' (see valdo --help)"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.args);
    EXPECT_EQ(line.action, CommandLine::Action::Error) << c.args[0];
    EXPECT_EQ(line.error, c.message);
  }
  // --help still wins over whatever else is given.
  EXPECT_EQ(parse({"--simulate", "2", "--help"}).action, CommandLine::Action::Help);
}

#ifdef VALDO_BINARY
// Returns the exit code, or -1 when the pipe cannot be opened or the program does not exit
// normally. stderr joins stdout in the pipe and stdin is /dev/null, so none of the three is a
// terminal.
int run(const std::string& args, std::string& out) {
  const std::string command = std::string(VALDO_BINARY) + " " + args + " 2>&1 </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buf[256];
  out.clear();
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) out += buf;
  // pclose waits for the child and gives a wait status, which must be unpacked to get the exit
  // code.
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, ExitCodesOfTheProgram) {
  std::string out;
  EXPECT_EQ(run("--version", out), 0);
  EXPECT_EQ(out.rfind("valdo ", 0), 0u) << out;
  EXPECT_EQ(run("--help", out), 0);
  EXPECT_NE(out.find("Usage: valdo"), std::string::npos);
  EXPECT_EQ(run("--bogus", out), 2);
  // Without a terminal the program cannot start: a fatal error, told in one line.
  EXPECT_EQ(run("", out), 1);
  EXPECT_EQ(out.rfind("valdo: ", 0), 0u) << out;
}
#endif

}  // namespace
}  // namespace valdo
