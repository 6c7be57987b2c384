#pragma once
// Who may press what in a game shared over the network. Each seat is played at the host's
// keyboard until someone opens its link; from then on only that person's keys count for it,
// also while the person is away, until the host takes the seat back. A key counts only when
// the game waits on a seat its sender holds; the options and the end of the game are the
// host's. Pure bookkeeping: the host machine asks it about every key.
#include <array>
#include <string>

#include "platform/machine.h"

namespace valdo::net {

// A connection of the host's server; kHostKeyboard is the host's own terminal.
using Sender = int;
inline constexpr Sender kHostKeyboard = 0;

enum class Verdict { Pass, NotYourTurn, HostOnly, Watching };

class SeatControl {
 public:
  // `sender` opened the link of `seat` (1..4): it holds the seat from now on, in place of
  // anyone who held it before.
  void claim(int seat, Sender sender);
  // `sender`'s connection ended: the seat it held stays its holder's, who is away now.
  void leave(Sender sender);
  // The host plays `seat` at its own keyboard again, until its link is opened again.
  void takeBack(int seat);

  // Whether a key from `sender` counts while the game waits on `awaited`.
  Verdict judge(Sender sender, const std::string& key, const Awaited& awaited) const;
  // Whether seats `a` and `b` are played by different people.
  bool heldApart(int a, int b) const;

  bool claimed(int seat) const { return valid(seat) && seats_[seat].claimed; }
  bool away(int seat) const { return claimed(seat) && seats_[seat].holder < 0; }
  // The seat `sender` holds, 0 for none.
  int seatOf(Sender sender) const;

  // The line every screen shows below the picture: whom the game waits on, and whether that
  // person is away.
  std::string status(const Awaited& awaited) const;

 private:
  struct Seat {
    bool claimed = false;
    Sender holder = -1;  // -1: away
  };
  static bool valid(int seat) { return seat >= 1 && seat <= 4; }
  std::array<Seat, 5> seats_{};
};

}  // namespace valdo::net
