// The sound options of the command line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "support/command_line_args.h"

namespace valdo {
namespace {

CommandLine parse(std::vector<std::string> args) {
  return test::parseArgs(std::move(args));
}

TEST(SoundCommandLine, ModesAndTheSoundFile) {
  const std::pair<const char*, SoundMode> modes[] = {{"auto", SoundMode::Auto},
                                                     {"audio", SoundMode::Audio},
                                                     {"bell", SoundMode::Bell},
                                                     {"off", SoundMode::Off}};
  // Each word goes in as an argument of its own. ASSERT_EQ ends the test at the first refused word
  // and prints the parser's message, since the values mean nothing after an error.
  for (const auto& [name, mode] : modes) {
    const CommandLine c = parse({"--sound", name});
    ASSERT_EQ(c.action, CommandLine::Action::Play) << c.error;
    EXPECT_EQ(c.terminal.sound, mode) << name;
    EXPECT_EQ(c.terminal.soundFile, "");
  }
  // Both spellings in one call: a value as the next argument and one joined with '='. The file
  // name is kept even though the mode is off, so neither option resets the other.
  const CommandLine c = parse({"--sound-file", "turn.wav", "--sound=off"});
  ASSERT_EQ(c.action, CommandLine::Action::Play) << c.error;
  EXPECT_EQ(c.terminal.soundFile, "turn.wav");
  EXPECT_EQ(c.terminal.sound, SoundMode::Off);

  EXPECT_EQ(parse({"--sound", "loud"}).error,
            "valdo: --sound wants auto, audio, bell or off, not 'loud' (see valdo --help)");
  // A value left blank after '=' is refused just like one missing at the end of the line.
  EXPECT_EQ(parse({"--sound-file="}).action, CommandLine::Action::Error);
  EXPECT_EQ(parse({"--sound-file"}).action, CommandLine::Action::Error);
  const std::string help = helpText();
  for (const char* item : {"--sound-file", "auto", "audio", "bell", "off"}) {
    EXPECT_NE(help.find(item), std::string::npos) << item;
  }
}

}  // namespace
}  // namespace valdo
