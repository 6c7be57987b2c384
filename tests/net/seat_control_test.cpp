// Who may press what in a hosted game.
#include "net/seat_control.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace valdo::net {
namespace {

// Connection numbers standing in for three clients. The names match the claims made in the first
// test; the later tests hand seats out differently.
constexpr Sender kAnn = 7;  // holds seat 1
constexpr Sender kBob = 8;  // holds seat 2
constexpr Sender kEve = 9;  // holds nothing: watching
// The number is the seat whose key is due, the braces list keys kept for the host during that
// wait. Here the list is empty, so even F10 from Ann passes as an answer.
const Awaited kSeat1{1, {}};
const Awaited kSeat3{3, {}};  // nobody opened seat 3's link
const Awaited kSeat1Idle{1, {kCtrlF1, kF10}};
// A default Awaited stands for setup: the host's key passes and a seat holder is told HostOnly.
const Awaited kHost{};

struct JudgeCase {
  const char* what;
  Sender from;
  std::string key;
  Awaited awaited;
  Verdict verdict;
};

// Seats 1 and 2 are claimed and seat 3 is left free, because a claim shuts the host out: the same
// keyboard gets NotYourTurn for seat 1 but Pass for seat 3.
TEST(SeatControl, AKeyCountsOnlyFromTheHolderOfTheSeatAwaited) {
  SeatControl control;
  control.claim(1, kAnn);
  control.claim(2, kBob);
  const std::string f3 = extendedKey(kF3);
  const JudgeCase cases[] = {
      {"the holder, in turn", kAnn, f3, kSeat1, Verdict::Pass},
      {"another holder", kBob, f3, kSeat1, Verdict::NotYourTurn},
      {"the host, for a claimed seat", kHostKeyboard, f3, kSeat1, Verdict::NotYourTurn},
      {"the host, for a seat nobody claimed", kHostKeyboard, "Y", kSeat3, Verdict::Pass},
      {"a holder, for a seat nobody claimed", kAnn, "Y", kSeat3, Verdict::NotYourTurn},
      {"a watcher", kEve, "Y", kSeat1, Verdict::Watching},
      {"a holder at setup", kAnn, "Y", kHost, Verdict::HostOnly},
      {"the host at setup", kHostKeyboard, "Y", kHost, Verdict::Pass},
      {"the end of the game from the idle loop", kAnn, extendedKey(kF10), kSeat1Idle,
       Verdict::HostOnly},
      {"the options from the idle loop", kAnn, extendedKey(kCtrlF1), kSeat1Idle, Verdict::HostOnly},
      {"the host ends the game in a seat's idle loop", kHostKeyboard, extendedKey(kF10), kSeat1Idle,
       Verdict::Pass},
      {"F10 as an answer is the seat's", kAnn, extendedKey(kF10), kSeat1, Verdict::Pass},
  };
  for (const JudgeCase& c : cases) {
    EXPECT_EQ(control.judge(c.from, c.key, c.awaited), c.verdict) << c.what;
  }
}

TEST(SeatControl, ASeatStaysItsHoldersWhileAwayUntilTheHostTakesItBack) {
  SeatControl control;
  control.claim(1, kAnn);
  control.leave(kAnn);
  EXPECT_TRUE(control.away(1));
  EXPECT_EQ(control.judge(kHostKeyboard, "Y", kSeat1), Verdict::NotYourTurn);
  // rfind with position 0 can match at the very start alone, so this checks a prefix and leaves
  // the rest of the message open.
  EXPECT_EQ(control.status(kSeat1).rfind("SEAT 1 IS AWAY", 0), 0u);
  // Back with the same link, as a new connection.
  control.claim(1, kBob);
  EXPECT_EQ(control.judge(kBob, "Y", kSeat1), Verdict::Pass);
  EXPECT_EQ(control.judge(kAnn, "Y", kSeat1), Verdict::Watching);
  // A connection that was replaced leaves without taking the seat with it.
  control.leave(kAnn);
  // Seat 1 belongs to kBob by now, so the late leave of kAnn must not mark it away.
  EXPECT_FALSE(control.away(1));
  control.leave(kBob);
  control.takeBack(1);
  EXPECT_FALSE(control.claimed(1));
  EXPECT_EQ(control.judge(kHostKeyboard, "Y", kSeat1), Verdict::Pass);
}

// One claim is enough to separate two seats, since the other one is still played at the host's
// keyboard.
TEST(SeatControl, SeatsAreHeldApartWhenDifferentPeoplePlayThem) {
  SeatControl control;
  EXPECT_FALSE(control.heldApart(1, 2)) << "both at the host's keyboard";
  control.claim(2, kBob);
  EXPECT_TRUE(control.heldApart(1, 2));
  EXPECT_TRUE(control.heldApart(2, 1));
  control.claim(1, kAnn);
  EXPECT_TRUE(control.heldApart(1, 2));
  control.leave(kBob);
  EXPECT_TRUE(control.heldApart(1, 2)) << "away is still apart";
}

}  // namespace
}  // namespace valdo::net
