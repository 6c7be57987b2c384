#pragma once
// The network game's wire protocol, version 1: the one description of every message that goes
// between a host (`valdo --host`) and its clients (the join page in a browser, `valdo --join`).
//
// Transport. One WebSocket per client at ws://HOST:PORT/ws, binary messages only. The host
// serves the join page itself over plain HTTP on the same port (GET / and the page's own few
// files, nothing else). A browser's WebSocket must come from that page: a request whose Origin
// header names another host and port is refused before the upgrade. Clients that are no
// browser send no Origin.
//
// Invitation links. http://HOST:PORT/#seat=N&key=HEX holds seat N (1..4); #watch=HEX watches.
// HEX is the secret, kSecretBytes bytes as 2 * kSecretBytes lower-case hex digits. The part
// after # never leaves the browser, so the secret is not in the host's request log either.
//
// Every message is: one type byte, then its fields. Numbers are unsigned, big-endian. A message
// is at most kMaxClientMessage bytes from a client and kMaxHostMessage from the host; anything
// longer, shorter, of an unknown type or with a field out of range is malformed.
//
// Client to host
//   0x01 HELLO    u8 version (kVersion), u8 seat (1..4, or 0 to watch), kSecretBytes secret.
//                 The first message, and only then; the host answers WELCOME or BYE.
//   0x02 KEY      u8 n (1 or 2), n bytes: the key as a single key is read (one code-page-437
//                 character, or 0 and the scan code of an extended key);
//                 u8 m (0..2), m bytes: the same key as typed text takes it (m = 0: it types
//                 nothing). The two differ for a few terminal keys: Alt+1 reads as a key but
//                 types "±".
//
// Host to client
//   0x81 WELCOME  u8 version, u8 seat (0: watching). The whole SCREEN follows at once.
//   0x82 SCREEN   u8 flags (bit 0: the whole screen, bit 1: the top attribute bit blinks rather
//                 than brightening the background, bit 2: the cursor shows, bit 3: a colour
//                 display), u8 cursor row (1..25), u8 cursor column (1..80),
//                 then runs to the end of the message, each u16 first cell (row-1)*80 + col-1,
//                 u16 count (>= 1, first + count <= 2000), count pairs of (code-page-437
//                 character, attribute byte: foreground bits 0-3, background bits 4-6, bit 7
//                 blink or bright background). A whole screen is one run from cell 0 to 1999.
//                 The other cells are as the last SCREEN left them.
//   0x83 TONE     u16 frequency in Hz (1..32767), u16 duration in hundredths of a clock tick
//                 (a tick is 1/18.2 s).
//   0x84 BEEP     the game's beep, heard by everyone.
//   0x85 REFUSED  u8 reason (Refusal): a key of this client was refused and changed nothing.
//                 The client beeps; nobody else hears it.
//   0x86 STATUS   text: the line below the 80 x 25 picture (whom the game waits on, who is away).
//                 Empty text clears it.
//   0x87 BYE      u8 reason (Farewell), text: why the host closes the connection. The client
//                 shows the text. It opens the link again after Slow, or when the connection
//                 dropped with no BYE at all; after any other BYE it stops, since the same link
//                 would meet the same answer.
// Text is printable ASCII (32..126), at most kMaxText bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/display.h"

namespace valdo::net {

inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kSecretBytes = 16;  // 128 bits
inline constexpr std::size_t kMaxClientMessage = 64;
inline constexpr std::size_t kMaxHostMessage = 8192;
inline constexpr std::size_t kMaxText = 160;
inline constexpr int kSeats = 4;
inline constexpr int kCells = Display::kRows * Display::kCols;

using Secret = std::array<std::uint8_t, kSecretBytes>;

enum class Type : std::uint8_t {
  Hello = 0x01,
  Key = 0x02,
  Welcome = 0x81,
  Screen = 0x82,
  Tone = 0x83,
  Beep = 0x84,
  Refused = 0x85,
  Status = 0x86,
  Bye = 0x87,
};

// Why a key was refused.
enum class Refusal : std::uint8_t {
  NotYourTurn = 1,  // the game waits on a seat this client does not hold
  Watching = 2,     // a watch-only link sends no keys
  TooFast = 3,      // more keys than a person types
  HostOnly = 4,     // the options and the end of the game are the host's
};

// Why the host closes a connection.
enum class Farewell : std::uint8_t {
  BadSecret = 1,   // no seat or watch link has this secret
  BadVersion = 2,  // the client speaks another version
  Malformed = 3,   // a message that is not one of the above, or out of order
  TooMany = 4,     // the host holds as many connections as it takes
  Replaced = 5,    // the seat's link was opened again elsewhere (the newest one holds it)
  Flood = 6,       // keys far faster than anyone types, for long
  HostEnds = 7,    // the game is over, or the host stopped
  Slow = 8,        // the client did not read what the host sent
};

// ---- Client to host

struct Hello {
  int version = kVersion;
  int seat = 0;  // 0: watching
  Secret secret{};
};
struct KeyPress {
  std::string key;   // one character, or "\0" and a scan code
  std::string text;  // "" when the key types nothing
};
struct Malformed {
  std::string reason;
};
using ClientMessage = std::variant<Malformed, Hello, KeyPress>;

ClientMessage decodeClientMessage(std::string_view bytes);
std::string encode(const Hello& hello);
std::string encode(const KeyPress& key);

// ---- Host to client

// What a client shows: the host's visible page as the last SCREEN left it.
struct Picture {
  Display::Page cells{};
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = false;
  bool blink = true;
  bool color = true;
  bool operator==(const Picture&) const = default;
};

// The visible page of `display` as a picture.
Picture pictureOf(const Display& display);

struct Welcome {
  int version = kVersion;
  int seat = 0;
};
struct Run {
  int first = 0;
  std::string cells;  // character, attribute, character, attribute, ...
};
struct ScreenUpdate {
  bool whole = false;
  bool blink = true;
  bool cursorVisible = false;
  bool color = true;
  int cursorRow = 1;
  int cursorCol = 1;
  std::vector<Run> runs;
  // Brings `picture` to what this update shows.
  void applyTo(Picture& picture) const;
};
struct Tone {
  int hz = 0;
  double ticks = 0;
};
struct Beep {};
struct Refused {
  Refusal reason = Refusal::NotYourTurn;
};
struct Status {
  std::string text;
};
struct Bye {
  Farewell reason = Farewell::HostEnds;
  std::string text;
};
using HostMessage =
    std::variant<Malformed, Welcome, ScreenUpdate, Tone, Beep, Refused, Status, Bye>;

HostMessage decodeHostMessage(std::string_view bytes);
std::string encode(const Welcome& welcome);
// The SCREEN message that turns `before` into `now`: only the changed cells, or the whole
// screen when `before` is null. Empty when nothing changed.
std::string encodeScreen(const Picture* before, const Picture& now);
std::string encode(const Tone& tone);
std::string encodeBeep();
std::string encode(const Refused& refused);
std::string encode(const Status& status);
std::string encode(const Bye& bye);

// Text made fit for a STATUS or BYE: printable ASCII, cut at kMaxText.
std::string plainText(std::string_view text);

// Secrets as the links write them.
std::string toHex(const Secret& secret);
// False when `hex` is not exactly 2 * kSecretBytes hex digits.
bool fromHex(std::string_view hex, Secret& secret);
// Compares in time that does not depend on where the secrets differ.
bool sameSecret(const Secret& a, const Secret& b);

}  // namespace valdo::net
