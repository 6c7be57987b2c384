#pragma once
// Number pictures: a text with one number field in it ("YOU NOW HAVE $#######",
// "$$######-", "IN JAIL.. THROW #").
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

// A number as the console prints it: a sign position (blank or "-"), the digits, a blank.
std::string formatNumber(double number);

}  // namespace valdo
