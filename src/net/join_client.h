#pragma once
// valdo --join URL: the host's screen in this terminal, through the terminal machine's own
// renderer (terminfo colours, CP437, the 80 x 25 rule, resize, Ctrl+Z, signals), and this
// terminal's keys sent to the host. The connection runs on a thread of its own; a line that
// drops is opened again with the same link.
#include <string>
#include <string_view>

#include "net/protocol.h"
#include "platform/audio/sound_output.h"
#include "platform/terminal/terminal_machine.h"

namespace valdo::net {

struct JoinLink {
  std::string host;  // as in the link: a name, an IPv4 address or [an IPv6 address]
  std::string port = "80";
  int seat = 0;  // 0: watching
  Secret secret{};
};

// Reads http://HOST[:PORT]/#seat=N&key=HEX or http://HOST[:PORT]/#watch=HEX. False, with the
// reason in `error`, for anything else.
bool parseJoinLink(std::string_view url, JoinLink& link, std::string& error);

// Joins the game and shows it until the host ends it or a signal ends the client. Returns the
// exit status; throws TerminalSignal for a signal (main ends by it). Messages for the user go to
// stderr once the terminal is given back.
int runJoin(const JoinLink& link, const TerminalOptions& options, SoundOutput& sound);

}  // namespace valdo::net
