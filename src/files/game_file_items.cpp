#include "files/game_file_items.h"

#include <cmath>

#include "console/basic_number.h"

namespace valdo {

namespace {
constexpr std::size_t kZone = 14;
// Far beyond any amount of the game, and well inside what a double holds exactly.
constexpr double kLargestItem = 1e15;
}  // namespace

std::string numberItem(long long n) {
  std::string item = n < 0 ? "-" : " ";
  // The magnitude as unsigned, so that the most negative value has no overflow either.
  const unsigned long long magnitude =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  item += std::to_string(magnitude);
  item += ' ';
  return item;
}

std::string numberLine(std::span<const long long> numbers) {
  std::string line;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    if (k > 0) {
      while (line.size() % kZone != 0) line += ' ';
    }
    line += numberItem(numbers[k]);
  }
  return line;
}

TextItemFault textItemFault(std::string_view text) {
  if (text.find(',') != std::string_view::npos) return TextItemFault::comma;
  if (text.find_first_of("\r\n") != std::string_view::npos) return TextItemFault::lineEnd;
  const std::size_t first = text.find_first_not_of(' ');
  if (first != std::string_view::npos && text[first] == '"') return TextItemFault::leadingQuote;
  return TextItemFault::none;
}

std::optional<long long> wholeNumberItem(std::string_view item) {
  if (item.empty() || item.find(' ') != std::string_view::npos) return std::nullopt;
  // wholeNumber says whether all of the item is one number; its value is then taken unrounded.
  if (!wholeNumber(item)) return std::nullopt;
  const double value = textValue(item);
  if (!std::isfinite(value) || std::fabs(value) > kLargestItem) return std::nullopt;
  if (value != std::floor(value)) return std::nullopt;
  return static_cast<long long>(value);
}

bool ItemReader::atLineEnd() const {
  return !atEnd() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n');
}

// CR LF is one line end; a CR or an LF alone also ends a line, as files written on other
// systems end theirs.
void ItemReader::skipLineEnd() {
  if (atEnd()) return;
  if (bytes_[pos_] == '\r') {
    ++pos_;
    if (!atEnd() && bytes_[pos_] == '\n') ++pos_;
  } else if (bytes_[pos_] == '\n') {
    ++pos_;
  }
}

void ItemReader::skipBlanks() {
  while (!atEnd() && bytes_[pos_] == ' ') ++pos_;
}

std::string ItemReader::readText() {
  itemStart_ = pos_;
  skipBlanks();
  std::string text;
  if (!atEnd() && bytes_[pos_] == '"') {
    ++pos_;
    const std::size_t close = bytes_.find('"', pos_);
    const std::size_t end = close == std::string_view::npos ? bytes_.size() : close;
    text.assign(bytes_.substr(pos_, end - pos_));
    pos_ = close == std::string_view::npos ? bytes_.size() : close + 1;
    // The item still ends where an unquoted one would.
    while (!atEnd() && bytes_[pos_] != ',' && !atLineEnd()) ++pos_;
  } else {
    const std::size_t start = pos_;
    while (!atEnd() && bytes_[pos_] != ',' && !atLineEnd()) ++pos_;
    text.assign(bytes_.substr(start, pos_ - start));
  }
  if (!atEnd() && bytes_[pos_] == ',') {
    ++pos_;
  } else {
    skipLineEnd();
  }
  return text;
}

std::string ItemReader::readNumber() {
  itemStart_ = pos_;
  skipBlanks();
  const std::size_t start = pos_;
  while (!atEnd() && bytes_[pos_] != ' ' && bytes_[pos_] != ',' && !atLineEnd()) ++pos_;
  std::string number(bytes_.substr(start, pos_ - start));
  if (!atEnd() && bytes_[pos_] == ' ') skipBlanks();
  if (!atEnd() && bytes_[pos_] == ',') {
    ++pos_;
  } else {
    skipLineEnd();
  }
  return number;
}

int lineAt(std::string_view bytes, std::size_t pos) {
  int line = 1;
  for (std::size_t i = 0; i < pos && i < bytes.size(); ++i) {
    const bool crAlone = bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n');
    if (bytes[i] == '\n' || crAlone) ++line;
  }
  return line;
}

}  // namespace valdo
