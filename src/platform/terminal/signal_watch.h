#pragma once
// Catches the signals that end the program (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT) and the window
// size change, so that the program can leave through its normal way out and restore the
// terminal. The handlers only note the signal and write one byte to a pipe, which wakes a
// waiting poll(2); the machine looks at the notes whenever it reads keys, waits or draws.
#include <signal.h>

#include <array>

namespace valdo {

class SignalWatch {
 public:
  // Installs the handlers; only one watch may exist at a time.
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // The end of the pipe to wait on with poll(2).
  int fd() const { return readFd_; }
  // Empties the pipe after poll(2) found it readable.
  void drain();

  // The first terminating signal that arrived, or 0.
  int terminating() const;
  // Whether the window size changed since the last call.
  bool takeResized();

 private:
  static constexpr std::array<int, 5> kWatched = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH};
  std::array<struct sigaction, kWatched.size()> previous_{};
  int readFd_ = -1;
  int writeFd_ = -1;
};

}  // namespace valdo
