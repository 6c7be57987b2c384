#pragma once
// The sixteen colours of the text display, by the numbers setColor takes. A foreground of 16
// or more sets the bright-background bit (see Screen::setColor).
namespace valdo::color {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGray = 7;
inline constexpr int kDarkGray = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
// Black on a bright background: add to a background of 8..15 less 8.
inline constexpr int kBlackOnBright = 16;
// Added to a foreground: sets the top attribute bit, a blinking character while blinking is on.
inline constexpr int kTopBit = 16;
}  // namespace valdo::color
