// The options are read as numbers many times a turn, so each text is read once, when it is
// set; the text itself stays as typed for the saved game and the options screen.
#include <gtest/gtest.h>

#include <string>

#include "core/game_state.h"

namespace valdo {
namespace {

TEST(OptionSet, ReadsEachTextAsTheNumberItIsTypedAs) {
  struct Case {
    std::string text;
    double number;
    int integer;
  };
  const Case cases[] = {
      {"1500", 1500, 1500},
      {"250.5", 250.5, 251},  // halves away from zero
      {"-7.5", -7.5, -8},
      {".9", 0.9, 1},
      {"  12abc", 12, 12},  // as the console reads a number: leading blanks, up to the rest
      {"N", 0, 0},
      {"", 0, 0},
      {"99999999999", kLargestOptionNumber, kLargestOptionInteger},
      {"-1e30", -kLargestOptionNumber, kSmallestOptionInteger},
  };
  for (const Case& c : cases) {
    OptionSet options;
    options.set(5, c.text);
    EXPECT_EQ(options[5], c.text);
    EXPECT_DOUBLE_EQ(options.number(5), c.number) << c.text;
    EXPECT_EQ(options.integer(5), c.integer) << c.text;
  }
}

TEST(OptionSet, EveryWayOfSettingTheTextsReadsThemAgain) {
  OptionSet::Texts texts;
  texts.fill("3");
  texts[2] = "800";
  GameState s;
  s.options = texts;
  EXPECT_EQ(s.optionInteger(2), 800);
  EXPECT_EQ(s.optionInteger(27), 3);
  s.options.set(2, "900");
  EXPECT_EQ(s.optionInteger(2), 900);
  EXPECT_EQ(s.options.texts()[2], "900");
  // A copied state reads as the original does.
  GameState copy = s;
  EXPECT_EQ(copy.optionInteger(2), 900);
  EXPECT_TRUE(copy.options == s.options);
}

}  // namespace
}  // namespace valdo
