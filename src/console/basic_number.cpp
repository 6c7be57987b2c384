/*
 * Turns typed text into numbers and rounds doubles to int. Both readers skip leading blanks, let
 * numericPrefix measure the number, and hand that length to parsePrefix, which tries quickValue
 * before strtod. They differ on leftovers: textValue ignores what follows the number, so "12abc"
 * gives 12, while wholeNumber refuses it.
 */
#include "console/basic_number.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace valdo {
namespace {

// Length of the longest numeric prefix of `s` (which starts at a non-blank), 0 for none.
std::size_t numericPrefix(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // A lone sign or point is no number; "5." and ".5" both pass with one digit.
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
    // The exponent counts only when digits follow it: "12e+" ends after 12.
    if (expDigits > 0) i = j;
  }
  return i;
}

// The common texts ("1500", ".95", "-2.2") without the library's parser: a whole number of at
// most 2^53 divided by a power of ten up to 10^22 is exact on both sides, so the one rounding
// of the division gives the very double the library's correctly rounded reading gives.
std::optional<double> quickValue(std::string_view s) {
  constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  std::size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::uint64_t mantissa = 0;
  int fractionDigits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;  // an exponent: the library reads it
    // Checked before the digit is added, so the mantissa stays below 2^53 and converts to double
    // exactly.
    if (mantissa >= kExactLimit / 10) return std::nullopt;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    // Also keeps the index inside the power table. For "-2.25" the mantissa is 225 with two
    // fraction digits, giving 225 / 100, negated at the end.
    if (point && ++fractionDigits > 22) return std::nullopt;
  }
  const double value = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
  return negative ? -value : value;
}

double parsePrefix(std::string_view s, std::size_t len) {
  if (const auto quick = quickValue(s.substr(0, len))) return *quick;
  std::string text(s.substr(0, len));
  // strtod knows no D exponent, so "1D3" is read as "1e3".
  for (char& c : text) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  double v = std::strtod(text.c_str(), nullptr);
  // An overflow such as "1e999" becomes a huge finite value with its sign kept.
  if (!std::isfinite(v)) v = v > 0 ? 1e300 : -1e300;
  return v;
}

}  // namespace

double textValue(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  text.remove_prefix(start);
  const std::size_t len = numericPrefix(text);
  return len == 0 ? 0.0 : parsePrefix(text, len);
}

std::optional<long> wholeNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  std::size_t end = text.size();
  while (end > start && text[end - 1] == ' ') --end;
  text = text.substr(start, end - start);
  // Blank text counts as 0, not as a failure.
  if (text.empty()) return 0L;
  const std::size_t len = numericPrefix(text);
  if (len != text.size()) return std::nullopt;
  const double v = parsePrefix(text, len);
  // Halving the limits keeps lround in range, even where LONG_MAX itself rounds up as a double.
  if (v > static_cast<double>(LONG_MAX) / 2 || v < static_cast<double>(LONG_MIN) / 2) {
    return std::nullopt;
  }
  return std::lround(v);
}

int roundHalfAway(double x) {
  // NaN would slip through both range checks below, since its comparisons are false.
  if (!(x == x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(std::lround(x));
}

}  // namespace valdo
