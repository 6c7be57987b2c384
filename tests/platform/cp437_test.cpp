/*
 * Checks the mapping between the PC's 8-bit character codes and Unicode in both directions: code
 * by code, for a fixed list of characters, and for whole UTF-8 strings, broken ones included.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace valdo {
namespace {

TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
  std::set<char32_t> seen;
  // Code 0 is left out because it shows as the same blank as code 32 and could not round trip.
  for (int code = 1; code < 256; ++code) {
    const char32_t u = cp437ToUnicode(static_cast<std::uint8_t>(code));
    // The fallback 0 is no code of this loop, so a missing mapping cannot pass as a match.
    EXPECT_EQ(unicodeToCp437(u, 0), code) << "code " << code;
    EXPECT_TRUE(seen.insert(u).second) << "code " << code << " shares its look-alike";
    EXPECT_GE(u, 0x20u) << "code " << code << " must show as a glyph, not a control";
  }
  // Code 0 shows as a blank, as on the PC.
  EXPECT_EQ(cp437ToUnicode(0), U' ');
}

TEST(Cp437, LookAlikesOfTheGamesCharacters) {
  struct Pair {
    std::uint8_t code;
    char32_t unicode;
  };
  const Pair pairs[] = {
      {0xC9, U'╔'}, {0xBB, U'╗'}, {0xC8, U'╚'},      {0xBC, U'╝'}, {0xCD, U'═'}, {0xBA, U'║'},
      {0xD5, U'╒'}, {0xB8, U'╕'}, {0xD1, U'╤'},      {0xCF, U'╧'}, {0xDA, U'┌'}, {0xC4, U'─'},
      {0xB3, U'│'}, {0xC5, U'┼'}, {0xDB, U'█'},      {0xDC, U'▄'}, {0xB0, U'░'}, {0xFE, U'■'},
      {0xAE, U'«'}, {0xAF, U'»'}, {0x01, U'☺'},      {0x03, U'♥'}, {0x7F, U'⌂'}, {0x9C, U'£'},
      {0xE1, U'ß'}, {0xF8, U'°'}, {0xFF, U'\u00A0'},
  };
  for (const Pair& p : pairs) EXPECT_EQ(cp437ToUnicode(p.code), p.unicode) << int(p.code);
}

TEST(Cp437, ConvertsUtf8TextBothWays) {
  const std::string cp = cp437FromUtf8("╔═╤╗ «$1500» ■é");
  EXPECT_EQ(cp, "\xC9\xCD\xD1\xBB \xAE$1500\xAF \xFE\x82");
  EXPECT_EQ(utf8FromCp437(cp), "╔═╤╗ «$1500» ■é");
  // No PC character: the fallback. Broken UTF-8 is not read as some other character.
  EXPECT_EQ(cp437FromUtf8("€"), "?");
  // The literal is split because the b would otherwise be read as another hex digit of the escape.
  EXPECT_EQ(cp437FromUtf8(std::string("a\xAB") + "b"), "a?b");
  // A character cut off after two of its three bytes gives one question mark, not two.
  EXPECT_EQ(cp437FromUtf8("a\xE2\x96"), "a?");
  EXPECT_EQ(unicodeToCp437(U'€', 0), 0);
}

}  // namespace
}  // namespace valdo
