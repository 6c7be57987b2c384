/*
 * Records who holds each seat and rules on keys by it. claim, leave and takeBack move a seat
 * between three states: unclaimed, held by a sender, and claimed with holder -1 while that person
 * is away. judge, heldApart and status only read those states.
 */
#include "net/seat_control.h"

#include <algorithm>

#include "platform/keys.h"

namespace valdo::net {
namespace {

bool isHostKey(const std::string& key, const Awaited& awaited) {
  const int code = keyCode(key);
  return code != 0 && std::find(awaited.hostKeys.begin(), awaited.hostKeys.end(), code) !=
                          awaited.hostKeys.end();
}

}  // namespace

void SeatControl::claim(int seat, Sender sender) {
  if (!valid(seat)) return;
  seats_[seat] = Seat{true, sender};
}

// Matching on the holder spares a seat that a newer link has since taken over. `claimed` stays
// set, so the host's keyboard does not get the seat back.
void SeatControl::leave(Sender sender) {
  for (Seat& s : seats_) {
    if (s.claimed && s.holder == sender) s.holder = -1;
  }
}

void SeatControl::takeBack(int seat) {
  if (valid(seat)) seats_[seat] = Seat{};
}

int SeatControl::seatOf(Sender sender) const {
  for (int seat = 1; seat <= 4; ++seat) {
    if (seats_[seat].claimed && seats_[seat].holder == sender) return seat;
  }
  return 0;
}

Verdict SeatControl::judge(Sender sender, const std::string& key, const Awaited& awaited) const {
  const bool forHost = awaited.seat == Awaited::kHost || isHostKey(key, awaited);
  if (sender == kHostKeyboard) {
    if (forHost || !claimed(awaited.seat)) return Verdict::Pass;
    return Verdict::NotYourTurn;
  }
  const int seat = seatOf(sender);
  // Tested before forHost, so a sender without a seat gets Watching even for a host key.
  if (seat == 0) return Verdict::Watching;
  if (forHost) return Verdict::HostOnly;
  return awaited.seat == seat ? Verdict::Pass : Verdict::NotYourTurn;
}

bool SeatControl::heldApart(int a, int b) const {
  // An unclaimed seat is the host's; two claimed seats are two links, given to two people.
  const auto holder = [&](int seat) { return claimed(seat) ? seat : 0; };
  // Two unclaimed seats give 0 and 0, not apart; seat 1 claimed and seat 2 unclaimed give 1 and 0,
  // apart.
  return holder(a) != holder(b);
}

std::string SeatControl::status(const Awaited& awaited) const {
  const int seat = awaited.seat;
  if (!valid(seat)) return "THE HOST IS ANSWERING";
  const std::string name = "SEAT " + std::to_string(seat);
  if (!claimed(seat)) return name + " PLAYS AT THE HOST'S KEYBOARD";
  if (away(seat)) return name + " IS AWAY: THE GAME WAITS (AT THE HOST, F12 PLAYS IT THERE)";
  return name + " TO PLAY";
}

}  // namespace valdo::net
