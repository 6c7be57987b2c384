#pragma once
// The invitations of a hosted game: one secret for each seat's link and one for watching,
// drawn from the system's random source, kept in a file beside the saved game so that a host
// that starts again (after a crash, from the automatic save) gives the same links.
#include <array>
#include <string>
#include <string_view>

#include "net/protocol.h"

namespace valdo::net {

// The file beside the saved game that keeps the links.
inline constexpr std::string_view kInvitationsFile = "VALDO.NET";

struct Invitations {
  // [0]: the watch-only link; [1..4]: the seats.
  std::array<Secret, kSeats + 1> secrets{};

  // Fresh secrets from getrandom(2); throws std::runtime_error when the system has none.
  static Invitations fresh();
  // The secrets of the links in `text` (as the file holds them); false when it holds no
  // complete set.
  static bool parse(std::string_view text, Invitations& out);

  // http://ADDRESS:PORT/#seat=N&key=HEX, or #watch=HEX for seat 0.
  std::string link(std::string_view base, int seat) const;
  // The file's text: a line of explanation, then one line for each link.
  std::string fileText(std::string_view base) const;

  // The seat whose secret `secret` is, 0 for the watch link, -1 for none. Every secret is
  // compared, each in constant time.
  int seatOf(const Secret& secret) const;
};

// The invitations kept in `dir`, or fresh ones when there are none (or the file is broken);
// the file is then written (readable by its owner only) with links for `base`. Throws
// std::runtime_error when it cannot be written.
Invitations loadOrCreateInvitations(const std::string& dir, std::string_view base);
// The game is over: its links go with it.
void removeInvitations(const std::string& dir);

}  // namespace valdo::net
