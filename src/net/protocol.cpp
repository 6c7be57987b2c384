/*
 * Turns the network game's messages into bytes and back, for both ends of the connection. The
 * decoders check a message's length before reading a field and a field's range before using it,
 * and hand back Malformed with a reason at the first mismatch. The screen travels as differences:
 * encodeScreen compares two Pictures and writes runs of changed cells, decodeHostMessage checks
 * those runs, and applyTo lays them over the client's Picture. That works only if the client's
 * Picture equals the `before` the host compared with. Nothing here keeps state between calls.
 */
#include "net/protocol.h"

#include <algorithm>
#include <cmath>

namespace valdo::net {
namespace {

// char may be signed, so without the cast a byte of 0x80 or more could turn negative in the shifts
// and range checks. The index is not checked: callers test the size first.
std::uint8_t byteAt(std::string_view b, std::size_t i) {
  return static_cast<std::uint8_t>(b[i]);
}
// Example: bytes 07 D0 give 7 * 256 + 208 = 2000.
int u16At(std::string_view b, std::size_t i) {
  return byteAt(b, i) << 8 | byteAt(b, i + 1);
}
// Keeps only the low 16 bits, so callers bring the value into 0..65535 beforehand.
void putU16(std::string& out, int v) {
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}
char typeByte(Type t) {
  return static_cast<char>(static_cast<std::uint8_t>(t));
}
// True for empty text, which lets through the STATUS that clears the line.
bool printable(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}
// A key as a single key is read: one character, or NUL and a scan code.
bool validKey(std::string_view key) {
  // A lone NUL is refused, since it only announces a scan code that must follow.
  if (key.size() == 1) return key[0] != '\0';
  return key.size() == 2 && key[0] == '\0' && key[1] != '\0';
}

std::string withText(Type type, std::uint8_t reason, std::string_view text) {
  std::string out(1, typeByte(type));
  out += static_cast<char>(reason);
  out += plainText(text);
  return out;
}

}  // namespace

ClientMessage decodeClientMessage(std::string_view b) {
  if (b.empty()) return Malformed{"empty message"};
  if (b.size() > kMaxClientMessage) return Malformed{"message too long"};
  switch (static_cast<Type>(byteAt(b, 0))) {
    case Type::Hello: {
      // Type, version, seat and 16 secret bytes make 19; the exact size keeps the copy below in
      // bounds. Any version byte decodes, so comparing it with kVersion is left to the caller.
      if (b.size() != 3 + kSecretBytes) return Malformed{"hello of the wrong length"};
      Hello h;
      h.version = byteAt(b, 1);
      h.seat = byteAt(b, 2);
      if (h.seat > kSeats) return Malformed{"no such seat"};
      std::copy_n(b.begin() + 3, kSecretBytes, h.secret.begin());
      return h;
    }
    case Type::Key: {
      if (b.size() < 3) return Malformed{"key too short"};
      const std::size_t n = byteAt(b, 1);
      // The last test guarantees that the byte at 2 + n, which holds m, exists. Example: 02 01 41
      // 01 41 has n = 1, m = 1 at index 3 and size 3 + 1 + 1 = 5, giving "A" as both key and text.
      if (n < 1 || n > 2 || b.size() < 3 + n) return Malformed{"bad key length"};
      const std::size_t m = byteAt(b, 2 + n);
      if (m > 2 || b.size() != 3 + n + m) return Malformed{"bad text length"};
      KeyPress k{std::string(b.substr(2, n)), std::string(b.substr(3 + n, m))};
      if (!validKey(k.key) || (!k.text.empty() && !validKey(k.text))) {
        return Malformed{"not a key"};
      }
      return k;
    }
    default:
      return Malformed{"unknown message type"};
  }
}

std::string encode(const Hello& hello) {
  std::string out(1, typeByte(Type::Hello));
  out += static_cast<char>(hello.version);
  out += static_cast<char>(hello.seat);
  out.append(hello.secret.begin(), hello.secret.end());
  return out;
}

std::string encode(const KeyPress& key) {
  std::string out(1, typeByte(Type::Key));
  out += static_cast<char>(key.key.size());
  out += key.key;
  out += static_cast<char>(key.text.size());
  out += key.text;
  return out;
}

Picture pictureOf(const Display& display) {
  Picture p;
  p.cells = display.visible();
  p.cursorRow = display.visibleCursorRow();
  p.cursorCol = display.visibleCursorCol();
  p.cursorVisible = display.cursorVisible();
  p.blink = display.blink();
  p.color = display.isColor();
  return p;
}

void ScreenUpdate::applyTo(Picture& picture) const {
  for (const Run& run : runs) {
    // `at` is not checked here: this relies on first + count <= kCells, which decodeHostMessage
    // has tested. With 80 columns, cell 85 is row index 1, column index 5. Cells outside the runs
    // keep what they had.
    for (std::size_t i = 0; i + 1 < run.cells.size(); i += 2) {
      const int at = run.first + static_cast<int>(i / 2);
      Cell& c = picture.cells[at / Display::kCols][at % Display::kCols];
      c.ch = static_cast<std::uint8_t>(run.cells[i]);
      c.attr = static_cast<std::uint8_t>(run.cells[i + 1]);
    }
  }
  picture.cursorRow = cursorRow;
  picture.cursorCol = cursorCol;
  picture.cursorVisible = cursorVisible;
  picture.blink = blink;
  picture.color = color;
}

HostMessage decodeHostMessage(std::string_view b) {
  if (b.empty()) return Malformed{"empty message"};
  if (b.size() > kMaxHostMessage) return Malformed{"message too long"};
  const std::string_view rest = b.substr(1);
  switch (static_cast<Type>(byteAt(b, 0))) {
    case Type::Welcome:
      if (b.size() != 3 || byteAt(b, 2) > kSeats) return Malformed{"bad welcome"};
      return Welcome{byteAt(b, 1), byteAt(b, 2)};
    case Type::Screen: {
      if (b.size() < 4) return Malformed{"screen too short"};
      ScreenUpdate u;
      const std::uint8_t flags = byteAt(b, 1);
      if (flags > 15) return Malformed{"unknown screen flags"};
      u.whole = (flags & 1) != 0;
      u.blink = (flags & 2) != 0;
      u.cursorVisible = (flags & 4) != 0;
      u.color = (flags & 8) != 0;
      u.cursorRow = byteAt(b, 2);
      u.cursorCol = byteAt(b, 3);
      if (u.cursorRow < 1 || u.cursorRow > Display::kRows || u.cursorCol < 1 ||
          u.cursorCol > Display::kCols) {
        return Malformed{"cursor off the screen"};
      }
      std::size_t at = 4;
      // There may be no runs at all, when only the cursor or a flag changed. `at` never passes
      // b.size(), so the unsigned subtractions cannot wrap.
      while (at < b.size()) {
        if (b.size() - at < 4) return Malformed{"run cut short"};
        const int first = u16At(b, at);
        const int count = u16At(b, at + 2);
        at += 4;
        // Both numbers are at most 65535, so the int sum cannot overflow. With 2000 cells, a run
        // from 1999 may hold one cell only.
        if (count < 1 || first + count > kCells) return Malformed{"run off the screen"};
        const std::size_t bytes = 2 * static_cast<std::size_t>(count);
        if (b.size() - at < bytes) return Malformed{"run cut short"};
        u.runs.push_back(Run{first, std::string(b.substr(at, bytes))});
        at += bytes;
      }
      // The whole flag promises that every cell is replaced, so only a single run covering all
      // cells from 0 will do.
      if (u.whole && (u.runs.size() != 1 || u.runs[0].first != 0 ||
                      u.runs[0].cells.size() != 2 * static_cast<std::size_t>(kCells))) {
        return Malformed{"whole screen not whole"};
      }
      return u;
    }
    case Type::Tone: {
      if (b.size() != 5) return Malformed{"bad tone"};
      const int hz = u16At(b, 1);
      if (hz < 1 || hz > 32767) return Malformed{"tone out of range"};
      return Tone{hz, u16At(b, 3) / 100.0};
    }
    case Type::Beep:
      if (b.size() != 1) return Malformed{"bad beep"};
      return Beep{};
    case Type::Refused: {
      if (b.size() != 2) return Malformed{"bad refusal"};
      const int reason = byteAt(b, 1);
      // Checked before the cast, so the result is always a named Refusal. A new enumerator needs
      // this limit raised, and a new Farewell the one under Bye.
      if (reason < 1 || reason > 4) return Malformed{"unknown refusal"};
      return Refused{static_cast<Refusal>(reason)};
    }
    case Type::Status:
      if (rest.size() > kMaxText || !printable(rest)) return Malformed{"bad status text"};
      return Status{std::string(rest)};
    case Type::Bye: {
      if (b.size() < 2) return Malformed{"bad bye"};
      const int reason = byteAt(b, 1);
      const std::string_view text = b.substr(2);
      if (reason < 1 || reason > 8) return Malformed{"unknown farewell"};
      if (text.size() > kMaxText || !printable(text)) return Malformed{"bad bye text"};
      return Bye{static_cast<Farewell>(reason), std::string(text)};
    }
    default:
      return Malformed{"unknown message type"};
  }
}

std::string encode(const Welcome& welcome) {
  std::string out(1, typeByte(Type::Welcome));
  out += static_cast<char>(welcome.version);
  out += static_cast<char>(welcome.seat);
  return out;
}

std::string encodeScreen(const Picture* before, const Picture& now) {
  std::string out(1, typeByte(Type::Screen));
  const int flags = (before == nullptr ? 1 : 0) | (now.blink ? 2 : 0) |
                    (now.cursorVisible ? 4 : 0) | (now.color ? 8 : 0);
  out += static_cast<char>(flags);
  out += static_cast<char>(now.cursorRow);
  out += static_cast<char>(now.cursorCol);
  const auto cellAt = [](const Picture& p, int i) {
    return p.cells[i / Display::kCols][i % Display::kCols];
  };
  const auto putCells = [&](int first, int count) {
    putU16(out, first);
    putU16(out, count);
    for (int i = first; i < first + count; ++i) {
      const Cell c = cellAt(now, i);
      out += static_cast<char>(c.ch);
      out += static_cast<char>(c.attr);
    }
  };
  // With no earlier picture there is nothing to compare: header, run header and 2000 cells make 4
  // + 4 + 4000 = 4008 bytes, within kMaxHostMessage.
  if (before == nullptr) {
    putCells(0, kCells);
    return out;
  }
  // Runs of changed cells; a gap of fewer than three unchanged cells costs less inside a run
  // (two bytes a cell) than the four bytes of a new run's header.
  constexpr int kJoinGap = 2;
  int i = 0;
  bool any = false;
  while (i < kCells) {
    if (cellAt(now, i) == cellAt(*before, i)) {
      ++i;
      continue;
    }
    const int first = i;
    int last = i;
    // j - last is one more than the number of unchanged cells between them. Changed cells 10 and
    // 13 share a run of four (13 - 10 = 3), while 10 and 14 get a run each. Each changed cell
    // moves `last` on, so a run can keep growing, across row ends too.
    for (int j = i + 1; j < kCells && j - last <= kJoinGap + 1; ++j) {
      if (!(cellAt(now, j) == cellAt(*before, j))) last = j;
    }
    putCells(first, last - first + 1);
    any = true;
    i = last + 1;
  }
  const bool sameLook = now.cursorRow == before->cursorRow && now.cursorCol == before->cursorCol &&
                        now.cursorVisible == before->cursorVisible && now.blink == before->blink &&
                        now.color == before->color;
  // The header is already in `out`, so it has to be dropped here to report no change. A moved
  // cursor alone sends just those four bytes.
  if (!any && sameLook) return {};
  return out;
}

std::string encode(const Tone& tone) {
  std::string out(1, typeByte(Type::Tone));
  putU16(out, std::clamp(tone.hz, 1, 32767));
  // Ticks travel as hundredths: 0.5 is sent as 50 and decodes to 0.5 again. The clamp caps a tone
  // at 655.35 ticks and makes a negative length 0, so the value fits putU16.
  putU16(out, static_cast<int>(std::clamp(std::lround(tone.ticks * 100.0), 0L, 65535L)));
  return out;
}

std::string encodeBeep() {
  return std::string(1, typeByte(Type::Beep));
}

std::string encode(const Refused& refused) {
  std::string out(1, typeByte(Type::Refused));
  out += static_cast<char>(refused.reason);
  return out;
}

std::string encode(const Status& status) {
  return std::string(1, typeByte(Type::Status)) + plainText(status.text);
}

std::string encode(const Bye& bye) {
  return withText(Type::Bye, static_cast<std::uint8_t>(bye.reason), bye.text);
}

std::string plainText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (out.size() == kMaxText) break;
    out += (c >= 32 && c <= 126) ? c : '?';
  }
  return out;
}

std::string toHex(const Secret& secret) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t b : secret) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Takes both letter cases, though toHex writes lower case. "3f" gives 3 << 4 | 15 = 63. A bad
// digit returns after earlier bytes have been stored, so `secret` counts only when the result is
// true.
bool fromHex(std::string_view hex, Secret& secret) {
  if (hex.size() != 2 * kSecretBytes) return false;
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < kSecretBytes; ++i) {
    const int hi = digit(hex[2 * i]);
    const int lo = digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    secret[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return true;
}

bool sameSecret(const Secret& a, const Secret& b) {
  // Every byte is looked at whatever came before, so the time tells nothing of a guess.
  volatile std::uint8_t diff = 0;
  // XOR leaves a bit set where two bytes differ and OR keeps it, so diff ends at 0 only for equal
  // secrets. volatile stops the compiler from ending the loop early once a bit is set.
  for (std::size_t i = 0; i < kSecretBytes; ++i) diff = diff | (a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace valdo::net
