/*
 * Pins down how numbers become text and text becomes numbers: picture formatting with its length
 * and field cache, plain number printing, lenient and strict parsing, and rounding. The cases are
 * exact strings or values, so a change of a single blank or of the rounding direction shows up.
 */
#include "console/print_using.h"

#include <gtest/gtest.h>

#include "console/basic_number.h"

namespace valdo {
namespace {

struct PictureCase {
  const char* picture;
  double number;
  const char* expected;
};

TEST(PrintUsing, FormatsEveryPictureRule) {
  // In $$### both dollars count towards the width of five but print one sign: 60 gives two blanks
  // and $60, 1500 fills the field, and 12345 needs six characters, so it is printed whole behind a
  // %. A single $ is plain text before the field, hence "$ 60". Halves round away from zero (82.5
  // to 83), and -0.4 becomes 0 without a sign.
  const PictureCase cases[] = {
      {"$$#####", 1500, "  $1500"},
      {"$$###", 60, "  $60"},
      {"$$###", 1500, "$1500"},
      {"$$###", 12345, "%$12345"},
      {"$$###", -50, " -$50"},
      {"$$###", -500, "-$500"},
      {"$$###", -5000, "%-$5000"},
      {"$###", 60, "$ 60"},
      {"YOU NOW HAVE $#######", -20, "YOU NOW HAVE $    -20"},
      {"$$######-", -250, "    $250-"},
      {"$$######-", 250, "    $250 "},
      {"$$####-", 0, "    $0 "},
      {"IN JAIL.. THROW #", 2, "IN JAIL.. THROW 2"},
      {"## TIMES THE VALUE ON THE DICE", 4, " 4 TIMES THE VALUE ON THE DICE"},
      {"##", 7, " 7"},
      {"#", 12, "%12"},
      {"AT $40 EACH = $$###", 80, "AT $40 EACH =   $80"},
      {"I'LL PAY THE TAX OF $####", 200, "I'LL PAY THE TAX OF $ 200"},
      {"PURCHASED FOR $###", 82.5, "PURCHASED FOR $ 83"},
      {"$$###", -2.5, "  -$3"},
      {"no field", 5, "no field"},
      {" # houses", 3, " 3 houses"},
      {"$$###-", -12345, "%$12345-"},
      {"##", -0.4, " 0"},
      {"$$###", 1e20, "%$100000000000000000000"},
  };
  // One cache serves all cases, so a picture that recurs, such as $$###, is also looked up again.
  UsingFieldCache cache;
  for (const auto& c : cases) {
    EXPECT_EQ(formatUsing(c.picture, c.number), c.expected) << c.picture << " with " << c.number;
    // What a display that keeps no cells moves the cursor over.
    EXPECT_EQ(usingLength(c.picture, c.number), std::string_view(c.expected).size())
        << c.picture << " with " << c.number;
    EXPECT_EQ(usingLength(c.picture, cache.find(c.picture), c.number),
              std::string_view(c.expected).size());
  }
}

// A cached field belongs to a text, not to where the text lies: a picture changed in place
// is searched again.
TEST(PrintUsing, TheFieldCacheFollowsTheTextNotItsPlace) {
  UsingFieldCache cache;
  char picture[] = "RENT ##### AND MORE";
  EXPECT_EQ(cache.find(picture).start, 5u);
  EXPECT_EQ(cache.find(picture).width, 5u);
  // Each replacement text has the 19 characters of the first, so the array's closing null stays in
  // place.
  std::string_view("RENT $$### AND -   ").copy(picture, sizeof picture - 1);
  const UsingField& again = cache.find(picture);
  EXPECT_TRUE(again.dollars);
  EXPECT_EQ(again.width, 5u);
  std::string_view("NO FIELD AT ALL HER").copy(picture, sizeof picture - 1);
  EXPECT_FALSE(cache.find(picture).found);
  EXPECT_EQ(formatUsing(picture, 3), "NO FIELD AT ALL HER");
}

TEST(PrintNumber, SignPositionDigitsAndTrailingBlank) {
  EXPECT_EQ(formatNumber(1), " 1 ");
  EXPECT_EQ(formatNumber(0), " 0 ");
  EXPECT_EQ(formatNumber(-37), "-37 ");
  EXPECT_EQ(formatNumber(0.5), " .5 ");
}

TEST(TextValue, ReadsTheLongestNumericPrefix) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops where the number does: "1e" gives 1 because no exponent digits follow, "- 5"
  // gives 0 because a blank parts sign and digit, and D marks an exponent as E does.
  const Case cases[] = {
      {"", 0},      {"abc", 0},     {"  42", 42},     {"12abc", 12}, {".95", 0.95},
      {"2.2", 2.2}, {"-7", -7},     {"+3", 3},        {"1e3", 1000}, {"1e", 1},
      {"- 5", 0},   {"3.5.6", 3.5}, {"  -.5x", -0.5}, {".", 0},      {"1D2", 100},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(textValue(c.text), c.value) << c.text;
}

// Unlike textValue, text left over after the number gives nullopt, while empty text counts as 0.
TEST(WholeNumber, AcceptsOnlyOneNumber) {
  EXPECT_EQ(wholeNumber(""), 0);
  EXPECT_EQ(wholeNumber(" 12 "), 12);
  EXPECT_EQ(wholeNumber("-3.5"), -4);
  EXPECT_EQ(wholeNumber("2.5"), 3);
  EXPECT_EQ(wholeNumber("12abc"), std::nullopt);
  EXPECT_EQ(wholeNumber("abc"), std::nullopt);
  EXPECT_EQ(wholeNumber("1 2"), std::nullopt);
}

TEST(RoundHalfAway, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(roundHalfAway(2.5), 3);
  EXPECT_EQ(roundHalfAway(-2.5), -3);
  EXPECT_EQ(roundHalfAway(2.4), 2);
  // A value beyond int is held at INT_MAX.
  EXPECT_EQ(roundHalfAway(1e12), INT_MAX);
}

}  // namespace
}  // namespace valdo
