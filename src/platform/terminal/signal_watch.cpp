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
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void onSignal(int sig) {
  const int savedErrno = errno;
  if (sig == SIGWINCH) {
    gResized.store(true);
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
  gWakeFd.store(writeFd_);
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    ::sigaction(kWatched[i], &action, &previous_[i]);
  }
}

SignalWatch::~SignalWatch() {
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    ::sigaction(kWatched[i], &previous_[i], nullptr);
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

}  // namespace valdo
