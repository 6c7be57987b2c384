#include "console/print_using.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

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

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};

// How many digits writeDigits gives for a rounded magnitude, without writing them.
std::size_t digitCountOf(double magnitude) {
  if (magnitude >= 0 && magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    std::size_t count = 1;
    while (count < std::size(kPowersOfTen) && magnitude >= kPowersOfTen[count]) ++count;
    return count;
  }
  char digits[64];
  return writeDigits(magnitude, digits);
}

// The number rounded halves away from zero; a whole number (the usual amount of money) is
// already its own rounding.
double roundedOf(double number) {
  if (std::fabs(number) < 1e15 && static_cast<double>(static_cast<std::int64_t>(number)) == number)
    return number;
  return std::round(number);
}

}  // namespace

UsingField findUsingField(std::string_view picture) {
  UsingField f;
  std::size_t start = 0;
  for (;; ++start) {
    if (start == picture.size()) return f;
    const char c = picture[start];
    if (c == '#' || (c == '$' && start + 1 < picture.size() && picture[start + 1] == '$')) break;
  }
  f.found = true;
  f.start = start;
  std::size_t i = start;
  f.dollars = picture[i] == '$';
  if (f.dollars) i += 2;
  std::size_t hashes = 0;
  while (i < picture.size() && picture[i] == '#') ++hashes, ++i;
  f.trailingMinus = i < picture.size() && picture[i] == '-';
  if (f.trailingMinus) ++i;
  f.end = i;
  f.width = hashes + (f.dollars ? 2 : 0);
  return f;
}

const UsingField& UsingFieldCache::find(std::string_view picture) {
  // The slot comes from where the text lies (the pictures are the game's fixed texts), but a
  // hit is decided by the text itself.
  const auto where = reinterpret_cast<std::uintptr_t>(picture.data());
  const std::uint64_t hash = (where ^ picture.size()) * 0x9E3779B97F4A7C15u;
  Entry& e = entries_[(hash >> 32) % entries_.size()];
  if (!e.used || e.picture != picture) {
    e.picture.assign(picture);
    e.field = findUsingField(picture);
    e.used = true;
  }
  return e.field;
}

UsingLayout layOutUsing(std::string_view picture, double number) {
  return layOutUsing(picture, findUsingField(picture), number);
}

std::size_t usingLength(std::string_view picture, double number) {
  return usingLength(picture, findUsingField(picture), number);
}

UsingLayout layOutUsing(std::string_view picture, const UsingField& f, double number) {
  UsingLayout out;
  if (!f.found) {
    out.before = picture;
    return out;
  }
  out.hasField = true;

  const double rounded = roundedOf(number);
  const bool negative = rounded < 0;
  out.minus = negative && !f.trailingMinus;
  out.dollar = f.dollars;
  out.digitCount = writeDigits(std::fabs(rounded), out.digits.data());
  // The field's text: a minus sign, the dollar sign, the digits.
  const std::size_t body = out.digitCount + (f.dollars ? 1 : 0) + (out.minus ? 1 : 0);
  if (body > f.width) {
    out.tooWide = true;
  } else {
    out.padding = f.width - body;
  }
  if (f.trailingMinus) out.trailing = negative ? '-' : ' ';
  out.before = picture.substr(0, f.start);
  out.after = picture.substr(f.end);
  return out;
}

std::size_t usingLength(std::string_view picture, const UsingField& f, double number) {
  if (!f.found) return picture.size();
  // A number that fits takes exactly its field's positions (the trailing sign position
  // included), so the text is as long as the picture; one too wide adds the "%" and what
  // does not fit.
  const double rounded = roundedOf(number);
  const bool minus = rounded < 0 && !f.trailingMinus;
  const double magnitude = std::fabs(rounded);
  // The positions left for the digits; n of them hold every whole number below 10^n.
  const std::size_t signs = (f.dollars ? 1 : 0) + (minus ? 1 : 0);
  const std::size_t room = f.width - signs;  // a field is at least as wide as its signs
  if (room >= 1 && room < std::size(kPowersOfTen) && magnitude < kPowersOfTen[room])
    return picture.size();
  const std::size_t body = digitCountOf(magnitude) + signs;
  return body > f.width ? picture.size() + 1 + (body - f.width) : picture.size();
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
