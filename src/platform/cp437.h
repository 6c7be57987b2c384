#pragma once
// Code page 437, the character set of the PC text screen, and its Unicode look-alikes.
#include <cstdint>
#include <string>
#include <string_view>

namespace valdo {

// The Unicode character that looks like the code-page-437 character `code`. Codes 0 to 31 and
// 127 are the PC's graphic glyphs (smileys, arrows, the house), not control characters.
char32_t cp437ToUnicode(std::uint8_t code);

// The code-page-437 code for a Unicode character, or `fallback` when it has none.
std::uint8_t unicodeToCp437(char32_t ch, std::uint8_t fallback = '?');

// Converts UTF-8 text (as the game's tables are written in the source) to code-page-437 bytes.
std::string cp437FromUtf8(std::string_view utf8);

// Converts code-page-437 bytes to UTF-8 (for tests and dumps).
std::string utf8FromCp437(std::string_view cp437);

// Appends the UTF-8 encoding of one character.
void appendUtf8(std::string& out, char32_t ch);

}  // namespace valdo
