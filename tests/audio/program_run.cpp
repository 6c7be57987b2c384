/*
 * Forks the program onto the slave side of a pseudo-terminal, with its standard error on a
 * separate pipe. The parent sits at the master side: it collects output until something is drawn,
 * types the keys, polls for the condition, sends SIGTERM and drains both channels before reaping
 * the child. Without VALDO_BINARY nothing is started and the result keeps its defaults, whose
 * negative time to first output the callers take as a reason to skip.
 */
#include "audio/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace valdo::test {
namespace {

using Steady = std::chrono::steady_clock;

// Reads what is there on `fd` into `into`; false at the end of it.
bool take(int fd, std::string& into) {
  char buf[4096];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  // An error counts as the end as well: on Linux, reading the master fails with EIO once the slave
  // side is closed.
  if (n <= 0) return false;
  into.append(buf, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                      const std::string& keys,
                      const std::function<bool(const std::string& screen)>& until) {
  ProgramRun run;
#ifdef VALDO_BINARY
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return run;
  const std::string slaveName = ::ptsname(master);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ::ioctl(master, TIOCSWINSZ, &size);
  int err[2];
  if (::pipe(err) != 0) return run;
  std::vector<std::string> argStrings = {VALDO_BINARY};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into `argStrings`, which must stay unchanged until execv.
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = Steady::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    // After setsid the child has no controlling terminal; opening the slave without O_NOCTTY makes
    // it that terminal.
    const int slave = ::open(slaveName.c_str(), O_RDWR);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(err[1], 2);
    ::close(master);
    ::close(err[0]);
    ::setenv("TERM", "xterm-256color", 1);
    // putenv keeps the pointer, not a copy, so the strings must live until execv.
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(err[1]);
  auto deadline = start + std::chrono::seconds(10);
  // Holds `deadline` by reference, so the second wait gets its own five seconds. Each poll lasts
  // at most 100 ms, so `done` is asked again even when the terminal is quiet, as a condition that
  // watches a file needs.
  const auto waitOn = [&](auto done) {
    while (!done() && Steady::now() < deadline) {
      pollfd fd{master, POLLIN, 0};
      if (::poll(&fd, 1, 100) > 0 && !take(master, run.screen)) break;
    }
  };
  waitOn([&] { return !run.screen.empty(); });
  if (!run.screen.empty()) {
    run.secondsToFirstOutput = std::chrono::duration<double>(Steady::now() - start).count();
    if (!keys.empty()) {
      [[maybe_unused]] const ssize_t n = ::write(master, keys.data(), keys.size());
    }
    if (until) {
      deadline = Steady::now() + std::chrono::seconds(5);
      waitOn([&] { return until(run.screen); });
      // Asked once more because the wait also ends at the deadline or when the terminal closes.
      run.done = until(run.screen);
    }
  }
  ::kill(pid, SIGTERM);
  // Keep reading the terminal so that the program is never stuck writing to it.
  for (;;) {
    pollfd fds[2] = {{master, POLLIN, 0}, {err[0], POLLIN, 0}};
    if (::poll(fds, 2, 5000) <= 0) break;
    if (fds[0].revents != 0 && !take(master, run.screen)) fds[0].fd = -1;
    if (fds[1].revents != 0 && !take(err[0], run.stderrText)) break;  // the program has gone
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(err[0]);
  ::close(master);
#else
  (void)args, (void)env, (void)keys, (void)until;
#endif
  return run;
}

}  // namespace valdo::test
