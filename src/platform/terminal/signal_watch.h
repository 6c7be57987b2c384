#pragma once
// Catches the signals that end the program (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT), the ones that
// stop and continue it (Ctrl+Z, fg) and the window size change, so that the program can give
// the terminal back before it ends or stops and take it again afterwards. The handlers only
// note the signal and write one byte to a pipe, which wakes a waiting poll(2); the machine
// looks at the notes whenever it reads keys, waits or draws.
#include <signal.h>
#include <termios.h>

#include <array>
#include <string_view>

namespace valdo {

class SignalWatch {
 public:
  // Installs the handlers; only one watch may exist at a time. A signal that was ignored when
  // the program started (nohup, a job started in the background) stays ignored.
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
  // Whether Ctrl+Z (SIGTSTP) asked the program to stop since the last call.
  bool takeStopRequest();
  // Whether the program was continued (SIGCONT) since the last call.
  bool takeContinued();

  // Stops the process as Ctrl+Z would have without the handler, and returns once it is
  // continued. The caller gives the terminal back before and takes it again after. A continue
  // that came after the stop was asked for and before this call means the shell has already
  // brought the game back: then it does not stop at all.
  void stopProcess();

  // How to give the terminal back from a signal handler: the modes to set and the bytes to
  // write to standard output. A terminating signal that the program has not acted on within
  // kGraceMs (the game is busy computing and looks at no notes) ends it from the handler after
  // doing so. Empty bytes and no modes until this is called: the terminal is left alone.
  static void setEmergencyRestore(const termios& modes, std::string_view bytes);
  static constexpr int kGraceMs = 300;

 private:
  static constexpr std::array<int, 8> kWatched = {SIGINT,   SIGTERM, SIGHUP,  SIGQUIT,
                                                  SIGWINCH, SIGTSTP, SIGCONT, SIGALRM};
  std::array<struct sigaction, kWatched.size()> previous_{};
  std::array<bool, kWatched.size()> installed_{};
  struct sigaction previousXfsz_ {};
  bool xfszInstalled_ = false;
  int readFd_ = -1;
  int writeFd_ = -1;
};

// Ends the program by the signal `sig` with its default action, so that the parent (a shell,
// make, a script) sees that the program was killed by it and acts on it as usual. Call it
// only after the terminal has been given back.
[[noreturn]] void endBySignal(int sig);

}  // namespace valdo
