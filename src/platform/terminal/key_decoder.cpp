#include "platform/terminal/key_decoder.h"

#include <optional>

#include "platform/cp437.h"

namespace valdo {
namespace {

// The PC scan codes of one key, plain and with each modifier. Shift leaves cursor and editing
// keys unchanged on the PC; it changes function keys.
struct KeyCodes {
  int plain;
  int shift;
  int ctrl;
  int alt;
};

constexpr KeyCodes kUp{scan::kUp, scan::kUp, 141, 152};
constexpr KeyCodes kDown{scan::kDown, scan::kDown, 145, 160};
constexpr KeyCodes kLeft{scan::kLeft, scan::kLeft, 115, 155};
constexpr KeyCodes kRight{scan::kRight, scan::kRight, 116, 157};
constexpr KeyCodes kHome{scan::kHome, scan::kHome, 119, 151};
constexpr KeyCodes kEnd{scan::kEnd, scan::kEnd, 117, 159};
constexpr KeyCodes kPgUp{scan::kPgUp, scan::kPgUp, 132, 153};
constexpr KeyCodes kPgDn{scan::kPgDn, scan::kPgDn, 118, 161};
constexpr KeyCodes kIns{scan::kIns, scan::kIns, 146, 162};
constexpr KeyCodes kDel{scan::kDel, scan::kDel, 147, 163};

KeyCodes functionKey(int n) {
  if (n == 11) return {scan::kF11, 135, 137, 139};
  if (n == 12) return {scan::kF12, 136, 138, 140};
  return {scan::kF1 + n - 1, scan::kShiftF1 + n - 1, scan::kCtrlF1 + n - 1, scan::kAltF1 + n - 1};
}

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
Modifiers fromParameter(int value) {
  const int bits = value > 1 ? value - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0 || (bits & 8) != 0, (bits & 4) != 0};
}

int pick(const KeyCodes& k, const Modifiers& m) {
  if (m.ctrl) return k.ctrl;
  if (m.alt) return k.alt;
  if (m.shift) return k.shift;
  return k.plain;
}

DecodedKey key(std::size_t length, std::string k) {
  return {DecodedKey::Kind::Key, length, std::move(k), {}};
}
// An extended key: NUL and the scan code.
DecodedKey extended(std::size_t length, int scanCode) {
  return key(length, std::string{'\0', static_cast<char>(scanCode)});
}
DecodedKey ignored(std::size_t length) {
  return {DecodedKey::Kind::Ignored, length, {}, {}};
}
DecodedKey incomplete() {
  return {};
}

// Alt with a letter gives the letter key's scan code on the PC.
int altLetterScan(unsigned char c) {
  // The letter rows of the keyboard; scan codes run along them from 16, 30 and 44.
  static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int kFirst[] = {16, 30, 44};
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  if (c < 'a' || c > 'z') return 0;
  for (int row = 0; row < 3; ++row) {
    const auto at = kRows[row].find(static_cast<char>(c));
    if (at != std::string_view::npos) return kFirst[row] + static_cast<int>(at);
  }
  return 0;
}

// xterm's Alt with its default settings: the character of the key with the eighth bit set
// (Alt+1 is U+00B1 "±", Alt+O U+00EF "ï"). Alt+1 .. Alt+9 and Alt+0 stand in for F1 .. F10 and
// Alt+O (with Shift or Caps Lock too) for Ctrl+F1, as they do with an Esc in front; 0 for the
// other characters.
int altWithEighthBit(char32_t ch) {
  if (ch >= 0xB1 && ch <= 0xB9) return scan::kF1 + static_cast<int>(ch - 0xB1);
  if (ch == 0xB0) return scan::kF1 + 9;
  if (ch == 0xEF || ch == 0xCF) return scan::kCtrlF1;
  return 0;
}

// The key of the character `ch`, which took `length` bytes: its code-page-437 character in
// typed text and, for an Alt key in its eighth-bit form, that key where a single key is read.
// Characters the PC cannot show are no key in typed text.
DecodedKey characterKey(std::size_t length, char32_t ch) {
  const std::uint8_t code = unicodeToCp437(ch, 0);
  const int alt = altWithEighthBit(ch);
  if (code == 0 && alt == 0) return ignored(length);
  DecodedKey k = key(length, code == 0 ? std::string() : std::string(1, static_cast<char>(code)));
  if (alt != 0) k.singleKey = std::string{'\0', static_cast<char>(alt)};
  return k;
}

// One character at the front of `b` (whose first byte is 0x80 or above): UTF-8, or one byte of
// ISO 8859-1 (whose upper half starts with the C1 controls, no keys).
DecodedKey decodeCharacter(std::string_view b, bool final, bool utf8) {
  const auto lead = static_cast<unsigned char>(b[0]);
  if (!utf8) return lead >= 0xA0 ? characterKey(1, lead) : ignored(1);
  std::size_t n = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    cp = lead & 0x07;
  } else {
    return ignored(1);
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (k >= b.size()) return final ? ignored(b.size()) : incomplete();
    const auto c = static_cast<unsigned char>(b[k]);
    if ((c & 0xC0) != 0x80) return ignored(k);
    cp = (cp << 6) | (c & 0x3F);
  }
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return ignored(n);
  return characterKey(n, cp);
}

// Splits "1;5" into numbers; empty fields count as 0. Private parameter bytes (< = > ?) and
// sub-parameters (:) belong to reports we never ask for, so they make the sequence unknown.
std::optional<std::vector<int>> parameters(std::string_view text) {
  std::vector<int> values(1, 0);
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (values.back() < 10000) values.back() = values.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return values;
}

// The keys of "ESC [ n ~" (and rxvt's ^ $ @ endings): xterm, the Linux console and rxvt.
std::optional<KeyCodes> tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kIns;
    case 3:
      return kDel;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPgUp;
    case 6:
      return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return functionKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return functionKey(n - 11);
    case 23:
    case 24:
      return functionKey(n - 12);
    default:
      // 25 and up are shifted function keys, numbered differently by every terminal.
      return std::nullopt;
  }
}

// The key of a finished control sequence "ESC [ params final" (or, with `ss3`, "ESC O ...").
DecodedKey controlKey(std::size_t length, std::string_view params, char final, bool ss3, bool alt) {
  const auto values = parameters(params);
  if (!values) return ignored(length);
  const std::vector<int>& p = *values;
  // Letter endings carry the modifier as their last parameter ("ESC [ 1 ; 5 A", "ESC O 5 P").
  Modifiers mods = fromParameter(p.back());
  mods.alt = mods.alt || alt;
  auto pc = [&](const KeyCodes& k) { return extended(length, pick(k, mods)); };
  switch (final) {
    case 'A':
      return pc(kUp);
    case 'B':
      return pc(kDown);
    case 'C':
      return pc(kRight);
    case 'D':
      return pc(kLeft);
    case 'H':
      return pc(kHome);
    case 'F':
      return pc(kEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return pc(functionKey(final - 'P' + 1));
    case 'Z':
      return extended(length, scan::kBackTab);
    default:
      break;
  }
  if (ss3) {
    // rxvt: Ctrl+cursor keys. Application keypad: Enter and the digits and operators.
    Modifiers ctrl = mods;
    ctrl.ctrl = true;
    switch (final) {
      case 'a':
        return extended(length, pick(kUp, ctrl));
      case 'b':
        return extended(length, pick(kDown, ctrl));
      case 'c':
        return extended(length, pick(kRight, ctrl));
      case 'd':
        return extended(length, pick(kLeft, ctrl));
      case 'M':
        return key(length, "\r");
      case 'X':
        return key(length, "=");
      default:
        break;
    }
    static constexpr std::string_view kKeypad = "*+,-./0123456789";  // ESC O j .. ESC O y
    if (final >= 'j' && final <= 'y') return key(length, std::string(1, kKeypad[final - 'j']));
    return ignored(length);
  }
  switch (final) {
    case 'a':  // rxvt: Shift+cursor keys, which the PC reports as the plain keys
      return pc(kUp);
    case 'b':
      return pc(kDown);
    case 'c':
      return pc(kRight);
    case 'd':
      return pc(kLeft);
    case '~':
    case '^':
    case '$':
    case '@': {
      const auto k = tildeKey(p.front());
      if (!k) return ignored(length);
      Modifiers m = p.size() > 1 ? fromParameter(p[1]) : Modifiers{};
      if (final == '^' || final == '@') m.ctrl = true;
      if (final == '$' || final == '@') m.shift = true;
      m.alt = m.alt || alt;
      return extended(length, pick(*k, m));
    }
    default:
      return ignored(length);
  }
}

// "ESC [" and what follows; `b` starts at the ESC.
DecodedKey decodeCsi(std::string_view b, bool final, bool alt) {
  if (b.size() == 2) return final ? ignored(2) : incomplete();
  if (b[2] == '[') {
    // The Linux console: F1..F5 are ESC [ [ A .. ESC [ [ E.
    if (b.size() == 3) return final ? ignored(3) : incomplete();
    const char c = b[3];
    if (c >= 'A' && c <= 'E') {
      Modifiers m;
      m.alt = alt;
      return extended(4, pick(functionKey(c - 'A' + 1), m));
    }
    return static_cast<unsigned char>(c) >= 0x20 ? ignored(4) : ignored(3);
  }
  std::size_t i = 2;
  std::size_t paramsEnd = 2;
  for (; i < b.size(); ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c >= 0x30 && c <= 0x3F && paramsEnd == i) {
      paramsEnd = i + 1;
    } else if (c == '$' || (c >= 0x40 && c <= 0x7E)) {
      // rxvt ends Shift-modified keys with '$', which is an intermediate byte elsewhere.
      if (paramsEnd != i) return ignored(i + 1);  // intermediates: a reply, not a key
      return controlKey(i + 1, b.substr(2, paramsEnd - 2), static_cast<char>(c), false, alt);
    } else if (c >= 0x20 && c <= 0x2F) {
      // intermediate byte; keep going to the final byte
    } else {
      return ignored(i);  // broken off by a control byte: swallow what came before it
    }
  }
  return final ? ignored(b.size()) : incomplete();
}

bool isSs3Final(unsigned char c) {
  static constexpr std::string_view kFinals = "ABCDHFPQRSMXZabcdjklmnopqrstuvwxyE";
  return kFinals.find(static_cast<char>(c)) != std::string_view::npos;
}

// "ESC O" and what follows. Alone, or followed by something that is no SS3 key, it is Alt+O,
// which stands in for Ctrl+F1 on terminals that keep F-keys for themselves.
DecodedKey decodeSs3(std::string_view b, bool final, bool alt) {
  const DecodedKey altO = extended(2, scan::kCtrlF1);
  std::size_t i = 2;
  while (i < b.size() && i < 8 && ((b[i] >= '0' && b[i] <= '9') || b[i] == ';')) ++i;
  if (i >= b.size()) return final ? altO : incomplete();
  const auto c = static_cast<unsigned char>(b[i]);
  if (!isSs3Final(c)) return altO;
  if (c == 'E') return ignored(i + 1);  // keypad 5 without Num Lock
  return controlKey(i + 1, b.substr(2, i - 2), static_cast<char>(c), true, alt);
}

DecodedKey decodeEscape(std::string_view b, bool final, bool utf8) {
  if (b.size() == 1) return final ? key(1, "\x1b") : incomplete();
  const auto c = static_cast<unsigned char>(b[1]);
  if (c == '[') return decodeCsi(b, final, false);
  if (c == 'O') return decodeSs3(b, final, false);
  if (c == kEsc) {
    // rxvt sends Alt with a cursor or function key as one more ESC in front.
    if (b.size() == 2) return final ? key(1, "\x1b") : incomplete();
    if (b[2] == '[' || b[2] == 'O') {
      const std::string_view inner = b.substr(1);
      DecodedKey k =
          inner[1] == '[' ? decodeCsi(inner, final, true) : decodeSs3(inner, final, true);
      if (k.kind == DecodedKey::Kind::Incomplete) return k;
      ++k.length;
      return k;
    }
    return key(1, "\x1b");  // two Esc presses
  }
  // Alt+1 .. Alt+9 and Alt+0 are F1 .. F10; Alt+O is Ctrl+F1.
  if (c >= '1' && c <= '9') return extended(2, scan::kF1 + (c - '1'));
  if (c == '0') return extended(2, scan::kF1 + 9);
  if (c == 'o') return extended(2, scan::kCtrlF1);
  if (const int letter = altLetterScan(c)) return extended(2, letter);
  if (c >= 0x80) {
    const DecodedKey ch = decodeCharacter(b.substr(1), final, utf8);
    if (ch.kind == DecodedKey::Kind::Incomplete) return ch;
    return ignored(1 + ch.length);
  }
  return ignored(2);  // Alt with punctuation or a control key: no key on the PC
}

// The longest of the terminal's own sequences at the front of `b`; Incomplete while `b` could
// still grow into one of them; nothing when none of them fits.
std::optional<DecodedKey> decodeOwn(std::string_view b, bool final, const TerminalKeys& own) {
  const KeySequence* best = nullptr;
  bool longerPossible = false;
  for (const KeySequence& k : own) {
    if (b.starts_with(k.bytes)) {
      if (best == nullptr || k.bytes.size() > best->bytes.size()) best = &k;
    } else if (!final && std::string_view(k.bytes).starts_with(b)) {
      longerPossible = true;
    }
  }
  if (longerPossible) return incomplete();
  if (best != nullptr) return key(best->bytes.size(), best->key);
  return std::nullopt;
}

}  // namespace

DecodedKey decodeKey(std::string_view b, bool final, const TerminalInput& input) {
  if (b.empty()) return incomplete();
  const auto c = static_cast<unsigned char>(b[0]);
  if (c == kEsc && !input.own.empty()) {
    if (std::optional<DecodedKey> k = decodeOwn(b, final, input.own)) return *std::move(k);
  }
  if (c == kEsc) return decodeEscape(b, final, input.utf8);
  if (c == '\r') return key(b.size() > 1 && b[1] == '\n' ? 2 : 1, "\r");
  if (c == '\n') return key(1, "\r");
  if (c == 0x7F || c == 0x08) return key(1, "\b");
  if (c == 0) return extended(1, 3);  // Ctrl+@ / Ctrl+Space
  if (c < 0x80) return key(1, std::string(1, static_cast<char>(c)));
  return decodeCharacter(b, final, input.utf8);
}

std::vector<DecodedKey> decodeKeys(std::string_view bytes, bool final, std::size_t& consumed,
                                   const TerminalInput& input) {
  std::vector<DecodedKey> keys;
  consumed = 0;
  while (consumed < bytes.size()) {
    DecodedKey k = decodeKey(bytes.substr(consumed), final, input);
    if (k.kind == DecodedKey::Kind::Incomplete) break;
    consumed += k.length;
    if (k.kind == DecodedKey::Kind::Key) keys.push_back(std::move(k));
  }
  return keys;
}

}  // namespace valdo
