#include "platform/terminal/signal_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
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
// Continues counted, and the count when Ctrl+Z asked for the last stop.
std::atomic<unsigned> gContinues{0};
std::atomic<unsigned> gContinuesAtStopRequest{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<unsigned>::is_always_lock_free);

// What the emergency way out gives back; written before it can be used, read only by it.
struct EmergencyRestore {
  std::atomic<bool> set{false};
  termios modes{};
  char bytes[256]{};
  std::size_t length = 0;
};
EmergencyRestore gRestore;

void armGraceTimer() {
  itimerval once{};
  once.it_value.tv_sec = SignalWatch::kGraceMs / 1000;
  once.it_value.tv_usec = (SignalWatch::kGraceMs % 1000) * 1000;
  ::setitimer(ITIMER_REAL, &once, nullptr);
}

void disarmGraceTimer() {
  const itimerval none{};
  ::setitimer(ITIMER_REAL, &none, nullptr);
}

// How long the way out from the handler waits for a terminal to take the restore.
constexpr long kRestoreWaitMs = 100;

long monotonicMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

// Writes the restore without ever blocking: a terminal that stopped reading (a stalled ssh, a
// frozen emulator) is what keeps the program from ending by its own path in the first place.
// Whatever it has not taken by the deadline is dropped.
void writeRestore() {
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (flags >= 0) ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
  const long deadline = monotonicMs() + kRestoreWaitMs;
  std::size_t done = 0;
  while (done < gRestore.length) {
    const ssize_t n = ::write(STDOUT_FILENO, gRestore.bytes + done, gRestore.length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const long left = deadline - monotonicMs();
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || left <= 0) break;
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    ::poll(&out, 1, static_cast<int>(left));
  }
  // The terminal is shared with the shell, which must find it as it was: blocking.
  if (flags >= 0) ::fcntl(STDOUT_FILENO, F_SETFL, flags);
}

// The program did not end within its grace: it is busy, or blocked writing to a terminal that
// does not read, and will not look. Give the terminal back with nothing but calls a handler may
// make, never waiting on it for long, and end by the signal that asked for it.
[[noreturn]] void endFromHandler(int sig) {
  if (gRestore.set.load()) {
    writeRestore();
    // TCSANOW: the modes change without waiting for output the terminal may never take.
    ::tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.modes);
  }
  endBySignal(sig);
}

extern "C" void onSignal(int sig) {
  const int savedErrno = errno;
  if (sig == SIGWINCH) {
    gResized.store(true);
  } else if (sig == SIGTSTP) {
    gContinuesAtStopRequest.store(gContinues.load());
    gStopRequested.store(true);
  } else if (sig == SIGCONT) {
    gContinues.fetch_add(1);
    gContinued.store(true);
  } else if (sig == SIGALRM) {
    if (const int terminating = gTerminating.load()) endFromHandler(terminating);
  } else {
    int none = 0;
    if (gTerminating.compare_exchange_strong(none, sig)) armGraceTimer();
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
  gContinues.store(0);
  gContinuesAtStopRequest.store(0);
  gWakeFd.store(writeFd_);
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // A file-size limit (ulimit -f) must make a save fail as a full disk does, not end the
  // program with the terminal still in the game's modes.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  xfszInstalled_ = ::sigaction(SIGXFSZ, &ignore, &previousXfsz_) == 0;
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    const int sig = kWatched[i];
    if (::sigaction(sig, nullptr, &previous_[i]) != 0) continue;
    if (respectsIgnore(sig) && previous_[i].sa_handler == SIG_IGN) continue;
    installed_[i] = ::sigaction(sig, &action, nullptr) == 0;
  }
}

SignalWatch::~SignalWatch() {
  // The program is on its way out by its own path: no emergency now.
  disarmGraceTimer();
  gRestore.set.store(false);
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    if (installed_[i]) ::sigaction(kWatched[i], &previous_[i], nullptr);
  }
  if (xfszInstalled_) ::sigaction(SIGXFSZ, &previousXfsz_, nullptr);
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

void SignalWatch::setEmergencyRestore(const termios& modes, std::string_view bytes) {
  // Signals wait while the record is written, so the handler never sees half of it.
  sigset_t all;
  sigfillset(&all);
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &all, &before);
  gRestore.modes = modes;
  gRestore.length = std::min(bytes.size(), sizeof gRestore.bytes);
  std::copy_n(bytes.data(), gRestore.length, gRestore.bytes);
  gRestore.set.store(true);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void SignalWatch::stopProcess() {
  // When the game is not the shell's own child (a wrapper script), the shell sees the wrapper
  // stop and may continue the job before the game gets here: that continue has come already,
  // and a stop now would wait for another that never comes.
  if (gContinues.load() != gContinuesAtStopRequest.load()) {
    gContinued.store(false);
    return;
  }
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
