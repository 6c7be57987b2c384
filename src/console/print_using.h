#pragma once
// Number pictures: a text with one number field in it ("YOU NOW HAVE $#######",
// "$$######-", "IN JAIL.. THROW #").
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace valdo {

// The picture with its field replaced by `number` rounded to a whole number:
// - each # is one digit position, digits right-aligned, blanks on the left;
// - "$$" at the start of the field adds two positions, one of them taken by a dollar sign
//   right in front of the first digit (a single "$" is a plain character);
// - "-" right after the # positions shows a negative number's sign there (a blank otherwise);
//   without it a negative number takes its minus sign into the field, in front of the digits
//   and of the dollar sign;
// - a number too wide for its field is printed whole behind a "%".
std::string formatUsing(std::string_view picture, double number);

// The same worked out in pieces, for printing without building the text: before, then a "%"
// when the number is too wide, the padding blanks, a minus sign, a dollar sign, the digits, the
// trailing sign position, and after. Without a field there is only `before` (the picture).
struct UsingLayout {
  std::string_view before;
  std::string_view after;
  bool hasField = false;
  bool tooWide = false;
  std::size_t padding = 0;
  bool minus = false;
  bool dollar = false;
  std::array<char, 64> digits;  // the first digitCount are set (left unset: laid out often)
  std::size_t digitCount = 0;
  char trailing = 0;  // '-', ' ' or none
};
UsingLayout layOutUsing(std::string_view picture, double number);

// The length of formatUsing(picture, number), worked out without the digits: what the cursor
// moves over when the text is printed where nobody keeps it.
std::size_t usingLength(std::string_view picture, double number);

// Where the field of a picture lies: the first "$$" or "#", then the # positions and a
// trailing "-". Found once, it serves every number printed with the picture.
struct UsingField {
  bool found = false;
  bool dollars = false;
  bool trailingMinus = false;
  std::size_t start = 0;
  std::size_t end = 0;    // just past the field
  std::size_t width = 0;  // the positions for a minus sign, the dollar sign and the digits
};
UsingField findUsingField(std::string_view picture);
// The same as above with the field of `picture` already found.
UsingLayout layOutUsing(std::string_view picture, const UsingField& field, double number);
std::size_t usingLength(std::string_view picture, const UsingField& field, double number);

// The fields of the pictures printed lately: the same few pictures (a deed card's rent lines,
// the listing's slot numbers) are printed over and over.
class UsingFieldCache {
 public:
  const UsingField& find(std::string_view picture);

 private:
  struct Entry {
    bool used = false;
    std::string picture;
    UsingField field;
  };
  std::array<Entry, 64> entries_;
};

// A number as the console prints it: a sign position (blank or "-"), the digits, a blank.
std::string formatNumber(double number);

}  // namespace valdo
