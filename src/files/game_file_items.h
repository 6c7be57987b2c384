#pragma once
// The items of the game's two text files. Both are sequential text with lines ended by CR LF:
// a number is written as the console writes it (a sign character, the digits, one trailing
// blank) and a text as it is held. The reader takes items, not lines, with the rules of the
// console's file input, so that a file written by hand in the same format reads the same way.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace valdo {

inline constexpr std::string_view kLineEnd = "\r\n";

// A number as the console writes it: " 0 ", " 1500 ", "-50 ".
std::string numberItem(long long n);
// Several numbers on one line: each after the first starts at the next zone of 14 characters.
std::string numberLine(std::span<const long long> numbers);

// Why the reader would not give `text` back as written, apart from its leading blanks (which
// the reader always skips): a comma or a line end would split the text, and a double quote as
// its first visible character would run it into the items after it. Every text the game lets
// a player type into what a saved game carries (names, options) is held to this one rule.
enum class TextItemFault { none, comma, lineEnd, leadingQuote };
TextItemFault textItemFault(std::string_view text);
inline bool textItemFits(std::string_view text) {
  return textItemFault(text) == TextItemFault::none;
}

// The value of a number item when it is a whole number: digits with an optional sign (a
// point or an exponent only where the value stays whole). Nothing for an empty item or one
// that is not a number.
std::optional<long long> wholeNumberItem(std::string_view item);

// The line (from 1) that holds byte `pos` of a file.
int lineAt(std::string_view bytes, std::size_t pos);

class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

  // Nothing left to read: reading another item would read past the end of the file.
  bool atEnd() const { return pos_ >= bytes_.size(); }

  // A text item: blanks before it are skipped; it ends at a comma or at the end of the line,
  // so blanks after its last visible character stay. One that begins with a double quote runs
  // to the next double quote, across line ends if need be; the quotes are dropped and so is
  // anything between the closing quote and the end of the item.
  std::string readText();

  // A number item's characters: blanks before it are skipped and it ends at a blank, a comma
  // or the end of the line. A number that ends at a blank takes the blanks after it with it,
  // and the comma or the line end they lead to, so a number written with its trailing blank
  // at the end of a line leaves nothing behind for the next item.
  std::string readNumber();

  // Where the last item read began (before its leading blanks).
  std::size_t itemStart() const { return itemStart_; }

 private:
  bool atLineEnd() const;
  void skipLineEnd();
  void skipBlanks();

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t itemStart_ = 0;
};

}  // namespace valdo
