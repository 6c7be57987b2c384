#include "screen/print_using.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace valdo {
namespace {

std::string digitsOf(double magnitude) {
  // A whole number the size of any amount of money, without the library's float formatting;
  // "%.0f" would print the same digits.
  if (magnitude >= 0 && magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    char digits[24];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(magnitude)).ptr;
    return std::string(digits, end);
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", magnitude);
  return buf;
}

}  // namespace

std::string formatUsing(std::string_view picture, double number) {
  // Find the field: the first "$$" or "#" (a lone "$" before "#" is a plain character).
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] == '#' || picture.substr(i, 2) == "$$") {
      start = i;
      break;
    }
  }
  if (start == std::string_view::npos) return std::string(picture);

  std::size_t i = start;
  const bool dollars = picture.substr(i, 2) == "$$";
  if (dollars) i += 2;
  int hashes = 0;
  while (i < picture.size() && picture[i] == '#') ++hashes, ++i;
  const bool trailingMinus = i < picture.size() && picture[i] == '-';
  if (trailingMinus) ++i;

  const double rounded = std::round(number);  // halves away from zero
  const bool negative = rounded < 0;
  const bool signInField = negative && !trailingMinus;
  const std::string digits = digitsOf(std::fabs(rounded));
  // The field's text: a minus sign, the dollar sign, the digits.
  const std::size_t body = digits.size() + (dollars ? 1 : 0) + (signInField ? 1 : 0);
  const std::size_t width = static_cast<std::size_t>(hashes) + (dollars ? 2 : 0);

  std::string out;
  out.reserve(picture.size() + body + 2);
  out.append(picture.substr(0, start));
  if (body > width) {
    out += '%';
  } else {
    out.append(width - body, ' ');
  }
  if (signInField) out += '-';
  if (dollars) out += '$';
  out += digits;
  if (trailingMinus) out += negative ? '-' : ' ';
  out.append(picture.substr(i));
  return out;
}

std::string formatNumber(double number) {
  std::string out = number < 0 ? "-" : " ";
  const double magnitude = std::fabs(number);
  if (magnitude == std::floor(magnitude)) {
    out += digitsOf(magnitude);
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", magnitude);
    std::string s = buf;
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);  // ".5", not "0.5"
    out += s;
  }
  out += ' ';
  return out;
}

}  // namespace valdo
