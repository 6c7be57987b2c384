#include "console/print_using.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace valdo {
namespace {

// The digits of a whole number into `out` (at least 64 characters); returns how many.
std::size_t writeDigits(double magnitude, char* out) {
  // A whole number the size of any amount of money, without the library's float formatting;
  // "%.0f" would print the same digits.
  if (magnitude >= 0 && magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    return static_cast<std::size_t>(
        std::to_chars(out, out + 24, static_cast<std::int64_t>(magnitude)).ptr - out);
  }
  const int n = std::snprintf(out, 64, "%.0f", magnitude);
  return n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), 63);
}

std::string digitsOf(double magnitude) {
  char digits[64];
  return std::string(digits, writeDigits(magnitude, digits));
}

}  // namespace

UsingLayout layOutUsing(std::string_view picture, double number) {
  UsingLayout out;
  // Find the field: the first "$$" or "#" (a lone "$" before "#" is a plain character).
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const char c = picture[i];
    if (c == '#' || (c == '$' && i + 1 < picture.size() && picture[i + 1] == '$')) {
      start = i;
      break;
    }
  }
  if (start == std::string_view::npos) {
    out.before = picture;
    return out;
  }
  out.hasField = true;

  std::size_t i = start;
  const bool dollars = picture.substr(i, 2) == "$$";
  if (dollars) i += 2;
  int hashes = 0;
  while (i < picture.size() && picture[i] == '#') ++hashes, ++i;
  const bool trailingMinus = i < picture.size() && picture[i] == '-';
  if (trailingMinus) ++i;

  const double rounded = std::round(number);  // halves away from zero
  const bool negative = rounded < 0;
  out.minus = negative && !trailingMinus;
  out.dollar = dollars;
  out.digitCount = writeDigits(std::fabs(rounded), out.digits.data());
  // The field's text: a minus sign, the dollar sign, the digits.
  const std::size_t body = out.digitCount + (dollars ? 1 : 0) + (out.minus ? 1 : 0);
  const std::size_t width = static_cast<std::size_t>(hashes) + (dollars ? 2 : 0);
  if (body > width) {
    out.tooWide = true;
  } else {
    out.padding = width - body;
  }
  if (trailingMinus) out.trailing = negative ? '-' : ' ';
  out.before = picture.substr(0, start);
  out.after = picture.substr(i);
  return out;
}

std::string formatUsing(std::string_view picture, double number) {
  const UsingLayout field = layOutUsing(picture, number);
  std::string out(field.before);
  if (!field.hasField) return out;
  if (field.tooWide) out += '%';
  out.append(field.padding, ' ');
  if (field.minus) out += '-';
  if (field.dollar) out += '$';
  out.append(field.digits.data(), field.digitCount);
  if (field.trailing != 0) out += field.trailing;
  out.append(field.after);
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
