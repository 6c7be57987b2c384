#include "platform/terminal/signal_watch.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

namespace valdo {
namespace {

// Sets a signal's action for the length of a test and puts the old one back.
class ActionFor {
 public:
  ActionFor(int sig, void (*handler)(int)) : sig_(sig) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig_, &action, &old_);
  }
  ~ActionFor() { ::sigaction(sig_, &old_, nullptr); }
  ActionFor(const ActionFor&) = delete;
  ActionFor& operator=(const ActionFor&) = delete;

 private:
  int sig_;
  struct sigaction old_ {};
};

void (*handlerOf(int sig))(int) {
  struct sigaction now {};
  ::sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

bool pipeReadable(const SignalWatch& watch) {
  pollfd fd{watch.fd(), POLLIN, 0};
  return ::poll(&fd, 1, 0) == 1;
}

TEST(SignalWatch, NotesSignalsAndWakesThePoll) {
  const ActionFor term(SIGTERM, SIG_DFL);
  const ActionFor tstp(SIGTSTP, SIG_DFL);
  SignalWatch watch;
  EXPECT_EQ(watch.terminating(), 0);
  EXPECT_FALSE(pipeReadable(watch));

  ::raise(SIGWINCH);
  EXPECT_TRUE(pipeReadable(watch));
  watch.drain();
  EXPECT_FALSE(pipeReadable(watch));
  EXPECT_TRUE(watch.takeResized());
  EXPECT_FALSE(watch.takeResized());

  // Ctrl+Z is only noted: the machine gives the terminal back before it stops.
  ::raise(SIGTSTP);
  EXPECT_TRUE(watch.takeStopRequest());
  EXPECT_FALSE(watch.takeStopRequest());
  ::raise(SIGCONT);
  EXPECT_TRUE(watch.takeContinued());

  // The first terminating signal is the one that counts.
  ::raise(SIGTERM);
  ::raise(SIGHUP);
  EXPECT_EQ(watch.terminating(), SIGTERM);
}

TEST(SignalWatch, KeepsIgnoredSignalsIgnoredAndRestoresActions) {
  // nohup ignores SIGHUP; a job started in the background has SIGINT ignored.
  const ActionFor hup(SIGHUP, SIG_IGN);
  const ActionFor intr(SIGINT, SIG_DFL);
  {
    SignalWatch watch;
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_NE(handlerOf(SIGINT), SIG_DFL);
    ::raise(SIGHUP);
    EXPECT_EQ(watch.terminating(), 0);
  }
  EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
  EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
}

TEST(SignalWatchDeathTest, EndBySignalIsReportedAsTheSignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(endBySignal(SIGTERM), testing::KilledBySignal(SIGTERM), "");
  // Even where the program was given the signal's handler, the default action ends it.
  EXPECT_EXIT(
      {
        const ActionFor intr(SIGINT, SIG_IGN);
        endBySignal(SIGINT);
      },
      testing::KilledBySignal(SIGINT), "");
}

}  // namespace
}  // namespace valdo
