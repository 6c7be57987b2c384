#include "platform/terminal/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

namespace valdo {
namespace {

// A signal handler can reach nothing but globals, so the notes of the one SignalWatch live
// here. Lock-free atomics are safe to touch from a handler.
std::atomic<int> gWakeFd{-1};
std::atomic<int> gTerminating{0};
std::atomic<bool> gResized{false};
std::atomic<bool> gStopRequested{false};
std::atomic<bool> gContinued{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void onSignal(int sig) {
  const int savedErrno = errno;
  if (sig == SIGWINCH) {
    gResized.store(true);
  } else if (sig == SIGTSTP) {
    gStopRequested.store(true);
  } else if (sig == SIGCONT) {
    gContinued.store(true);
  } else {
    int none = 0;
    gTerminating.compare_exchange_strong(none, sig);
  }
  const int fd = gWakeFd.load();
  if (fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
  }
  errno = savedErrno;
}

// Signals the shell may have set to be ignored on purpose, which a program keeps ignoring.
bool respectsIgnore(int sig) {
  return sig == SIGINT || sig == SIGQUIT || sig == SIGHUP || sig == SIGTERM || sig == SIGTSTP;
}

}  // namespace

SignalWatch::SignalWatch() {
  if (gWakeFd.load() != -1) throw std::logic_error("only one SignalWatch at a time");
  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  readFd_ = fds[0];
  writeFd_ = fds[1];
  gTerminating.store(0);
  gResized.store(false);
  gStopRequested.store(false);
  gContinued.store(false);
  gWakeFd.store(writeFd_);
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    const int sig = kWatched[i];
    if (::sigaction(sig, nullptr, &previous_[i]) != 0) continue;
    if (respectsIgnore(sig) && previous_[i].sa_handler == SIG_IGN) continue;
    installed_[i] = ::sigaction(sig, &action, nullptr) == 0;
  }
}

SignalWatch::~SignalWatch() {
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    if (installed_[i]) ::sigaction(kWatched[i], &previous_[i], nullptr);
  }
  gWakeFd.store(-1);
  ::close(readFd_);
  ::close(writeFd_);
}

void SignalWatch::drain() {
  char buf[64];
  while (::read(readFd_, buf, sizeof buf) > 0) {
  }
}

int SignalWatch::terminating() const {
  return gTerminating.load();
}

bool SignalWatch::takeResized() {
  return gResized.exchange(false);
}

bool SignalWatch::takeStopRequest() {
  return gStopRequested.exchange(false);
}

bool SignalWatch::takeContinued() {
  return gContinued.exchange(false);
}

void SignalWatch::stopProcess() {
  // With the default action back in place the stop is the kernel's own: the shell sees the job
  // stopped by SIGTSTP, and `fg` continues it right here.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigset_t before;
  ::sigprocmask(SIG_UNBLOCK, &only, &before);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
  // The SIGCONT that woke us is part of this stop, not a stop from outside.
  gContinued.store(false);
}

void endBySignal(int sig) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(sig, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
  // Only reached when the default action does not end the process (it does for every signal
  // the watch reports); the exit status then tells the same as a shell would.
  ::_exit(128 + sig);
}

}  // namespace valdo
