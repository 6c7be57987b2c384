#pragma once
// Turns the bytes a terminal sends into keys of the PC keyboard the game was written for.
//
// A key is one character (code page 437) or a NUL followed by the scan code of an extended
// key. Terminals disagree about the bytes for function and cursor keys, and terminfo does not
// describe all of them (Ctrl+F1, the Alt keys), so the sequences of the terminal's own
// description are tried first and the common sequences of xterm, the Linux console, rxvt and
// tmux/screen are known here directly. The decoder is a pure function of the bytes; the caller
// decides when no more bytes are coming.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace valdo {

struct DecodedKey {
  enum class Kind {
    Key,         // `key` holds a key; `length` bytes were used
    Ignored,     // `length` bytes form something that is no key of ours (swallowed whole)
    Incomplete,  // the bytes may be the start of a longer sequence: wait for more
  };
  Kind kind = Kind::Incomplete;
  std::size_t length = 0;
  std::string key;
};

// The escape sequences a terminal's own terminfo description gives for its keys, each with
// the key it stands for. They are tried before the common sequences, so that a terminal that
// sends something unusual for a function or cursor key is understood all the same.
struct KeySequence {
  std::string bytes;  // begins with Esc
  std::string key;
};
using TerminalKeys = std::vector<KeySequence>;

// Decodes the first key at the front of `bytes`. With `final` false, bytes that could still grow
// into a longer sequence (a lone Esc, half a function-key sequence, part of a UTF-8 character)
// give Incomplete; with `final` true (nothing more arrived within a short wait) they are decided
// as they stand, so a lone Esc is the Esc key and "Esc O" is Alt+O.
DecodedKey decodeKey(std::string_view bytes, bool final, const TerminalKeys& own = {});

// Decodes keys from the front of `bytes` until they are used up or an incomplete sequence is
// left (only when `final` is false). `consumed` tells how many bytes were used.
std::vector<std::string> decodeKeys(std::string_view bytes, bool final, std::size_t& consumed,
                                    const TerminalKeys& own = {});

}  // namespace valdo
