/*
 * Turns text into numbers in two steps: a scan measures the longest numeric prefix, then strtod
 * converts just that part. The loose reading accepts whatever prefix it finds, while the strict
 * one demands that the prefix cover the whole trimmed text. No state is kept between calls.
 */
#include "core/basic_number.h"

#include <cctype>
#include <climits>
#include <cstdlib>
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
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
    // An exponent mark counts only with digits after it: "12e+" gives length 2, "12e+3" gives 5.
    if (expDigits > 0) i = j;
  }
  return i;
}

double parsePrefix(std::string_view s, std::size_t len) {
  std::string text(s.substr(0, len));
  // strtod takes no d exponent, so "1d3" becomes "1e3", which is 1000.
  for (char& c : text) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  double v = std::strtod(text.c_str(), nullptr);
  // An overflow such as "1e999" becomes a finite 1e300 with its sign kept, which wholeNumber then
  // rejects by range.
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
  if (text.empty()) return 0L;
  const std::size_t len = numericPrefix(text);
  if (len != text.size()) return std::nullopt;
  const double v = parsePrefix(text, len);
  // Stopping at half the range of long keeps lround clear of overflow.
  if (v > static_cast<double>(LONG_MAX) / 2 || v < static_cast<double>(LONG_MIN) / 2) {
    return std::nullopt;
  }
  return std::lround(v);
}

int roundHalfAway(double x) {
  // Only NaN differs from itself, and it would slip past both limit checks below.
  if (!(x == x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(std::lround(x));
}

}  // namespace valdo
