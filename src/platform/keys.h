#pragma once
// The keys in the PC model, the one vocabulary of the terminal's key decoder, the machine and
// the game: a key is one character (code page 437), or a NUL followed by the scan code of an
// extended key.
#include <string>
#include <string_view>

namespace valdo {

// Scan codes of the extended keys, as the PC keyboard reports them.
namespace scan {
inline constexpr int kF1 = 59;  // F1..F10 are 59..68
inline constexpr int kShiftF1 = 84;
inline constexpr int kCtrlF1 = 94;
inline constexpr int kAltF1 = 104;
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kBackTab = 15;
}  // namespace scan

// The keys the game reads.
inline constexpr int kF1 = scan::kF1;
inline constexpr int kF2 = scan::kF1 + 1;
inline constexpr int kF3 = scan::kF1 + 2;
inline constexpr int kF4 = scan::kF1 + 3;
inline constexpr int kF5 = scan::kF1 + 4;
inline constexpr int kF6 = scan::kF1 + 5;
inline constexpr int kF7 = scan::kF1 + 6;
inline constexpr int kF8 = scan::kF1 + 7;
inline constexpr int kF9 = scan::kF1 + 8;
inline constexpr int kF10 = scan::kF1 + 9;
inline constexpr int kCtrlF1 = scan::kCtrlF1;
inline constexpr char kEsc = 27;
inline constexpr char kEnter = 13;
inline constexpr char kBackspace = 8;

// The key of an extended key: a NUL followed by the scan code.
inline std::string extendedKey(int scanCode) {
  std::string key(2, '\0');
  key[1] = static_cast<char>(scanCode);
  return key;
}

// The scan code of an extended key, 0 for an ordinary key or none.
inline int keyCode(std::string_view key) {
  if (key.size() != 2) return 0;
  return static_cast<unsigned char>(key[1]);
}

}  // namespace valdo
