#include "platform/terminal/signal_watch.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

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

// A program busy computing looks at no notes: a terminating signal still ends it within its
// grace, with the terminal given back first.
TEST(SignalWatchDeathTest, ATerminatingSignalEndsABusyProgramAfterRestoring) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const ActionFor term(SIGTERM, SIG_DFL);
        SignalWatch watch;
        ::dup2(STDERR_FILENO, STDOUT_FILENO);  // the death test reads what the handler writes
        SignalWatch::setEmergencyRestore(termios{}, "TERMINAL GIVEN BACK");
        ::raise(SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
        }
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGTERM), "TERMINAL GIVEN BACK");
}

// Ctrl+Z reaches a game under a wrapper script and the wrapper alike; the shell sees the
// wrapper stop and its `fg` may come before the game stops itself. That continue must count.
TEST(SignalWatchDeathTest, AContinueBeforeTheStopKeepsTheGameRunning) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const ActionFor tstp(SIGTSTP, SIG_DFL);
        SignalWatch watch;
        ::raise(SIGTSTP);
        ::raise(SIGCONT);
        // Should the process stop for good, a helper of its own ends it, and the test fails.
        const pid_t self = ::getpid();
        if (::fork() == 0) {
          for (int fd = 0; fd < 1024; ++fd) ::close(fd);  // nothing for the test to wait on
          ::sleep(3);
          ::kill(self, SIGKILL);
          std::_Exit(0);
        }
        if (watch.takeStopRequest()) watch.stopProcess();
        std::_Exit(watch.takeContinued() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace valdo
