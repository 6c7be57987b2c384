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
#include "platform/machine.h"

namespace valdo {

struct DecodedKey {
  enum class Kind {
    Key,         // `key` holds a key; `length` bytes were used
    Ignored,     // `length` bytes form something that is no key of ours (swallowed whole)
    Incomplete,  // the bytes may be the start of a longer sequence: wait for more
  };
  Kind kind = Kind::Incomplete;
  std::size_t length = 0;
  std::string key;  // empty for a character typed text cannot hold that has a `singleKey`
  // Where a single key is read, the key these bytes stand for instead of `key`; empty when they
  // mean the same everywhere. By default xterm sends Alt as the key's character with its eighth
  // bit set rather than with an Esc in front: Alt+1 is then "±", F1 as a key and "±" in a name.
  std::string singleKey;

  // The key as `reading` takes it; empty when there is none.
  const std::string& as(Reading reading) const {
    return reading == Reading::Key && !singleKey.empty() ? singleKey : key;
  }
};

// The escape sequences a terminal's own terminfo description gives for its keys, each with
// the key it stands for. They are tried before the common sequences, so that a terminal that
// sends something unusual for a function or cursor key is understood all the same.
struct KeySequence {
  std::string bytes;  // begins with Esc
  std::string key;
};
using TerminalKeys = std::vector<KeySequence>;

// What the decoder knows of the terminal it reads.
struct TerminalInput {
  TerminalKeys own;  // the sequences of the terminal's description
  // Characters come in UTF-8 (the locale's character set). Otherwise each byte is a character
  // of ISO 8859-1, which is what terminals send in an eight-bit locale.
  bool utf8 = true;
};

// Decodes the first key at the front of `bytes`. With `final` false, bytes that could still grow
// into a longer sequence (a lone Esc, half a function-key sequence, part of a UTF-8 character)
// give Incomplete; with `final` true (nothing more arrived within a short wait) they are decided
// as they stand, so a lone Esc is the Esc key and "Esc O" is Alt+O.
DecodedKey decodeKey(std::string_view bytes, bool final, const TerminalInput& input = {});

// Decodes keys from the front of `bytes` until they are used up or an incomplete sequence is
// left (only when `final` is false). `consumed` tells how many bytes were used. Only keys are
// returned, none of the Ignored or Incomplete results.
std::vector<DecodedKey> decodeKeys(std::string_view bytes, bool final, std::size_t& consumed,
                                   const TerminalInput& input = {});

}  // namespace valdo
