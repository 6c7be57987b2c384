/*
 * Puts a program into an xterm on a private X server and lets a test press keys and compare
 * pictures of the window. The constructor starts the server, learns its display number through a
 * pipe, starts xterm there and finds its window id. After that, keys and pictures go through x(),
 * which runs the X tools with the environment in env_. The waits poll picture() up to a deadline:
 * waitForSettled asks for a picture that holds still, while waitFor compares with a known one. The
 * server has to outlive xterm, so the destructor ends them in that order.
 */
#include "e2e/xterm_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace valdo::e2e {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);
// How long a picture must stay the same before it counts as the screen the program drew.
constexpr auto kSettle = std::chrono::milliseconds(100);

// Walks PATH entry by entry: for "/a::/b" it tries /a, skips the empty entry and tries /b. An
// unset PATH falls back to the two usual folders.
bool onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return false;
}

// Does no bounds check, so the caller must make sure that at + 4 lies within `bytes`. The cast to
// unsigned char keeps a byte of 0x80 or more from being sign-extended over the higher bits. The
// bytes 00 00 03 20 give 800.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Runs `argv` in `env` and collects what it writes (xwd's picture, xdotool's window ids).
RunResult runIn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  // env(1) puts the environment in place, without a shell.
  std::vector<std::string> command = {"env", "-i"};
  // The NAME=value words must come before the program, because env takes the first word without
  // "=" as the command. Since -i drops everything inherited, `env` has to bring its own PATH.
  command.insert(command.end(), env.begin(), env.end());
  command.insert(command.end(), argv.begin(), argv.end());
  return run(command);
}

}  // namespace

bool haveXterm() {
  for (const char* tool : {"Xvfb", "xterm", "xdotool", "xwd"}) {
    if (!onPath(tool)) return false;
  }
  return true;
}

XwdPicture::XwdPicture(std::string bytes) : bytes_(std::move(bytes)) {
  constexpr std::size_t kHeaderFields = 25;
  // Checked before any field is read: 25 fields of 4 bytes are 100 bytes, and the last one used,
  // field 24, ends exactly there.
  if (bytes_.size() < kHeaderFields * 4) throw std::runtime_error("xwd: picture too short");
  auto field = [&](std::size_t i) { return bigEndian(bytes_, i * 4); };
  const std::uint32_t headerSize = field(0);
  const bool zPixmap = field(1) == 7 && field(2) == 2;
  bitsPerPixel_ = static_cast<int>(field(11));
  bytesPerLine_ = field(12);
  width_ = static_cast<int>(field(20));
  height_ = static_cast<int>(field(21));
  border_ = static_cast<int>(field(24));
  // The header's size comes from the file because the window's name follows the fixed fields. A
  // header of 104 bytes and 256 colour entries put the first pixel at 104 + 256 * 12 = 3176.
  pixelsAt_ = headerSize + std::size_t{field(19)} * 12;  // after the colour map
  const std::size_t rows = field(5);
  // The picture must span the window plus its border on both sides, and the bytes must reach the
  // end of its last row. pixel() relies on this and checks nothing itself.
  if (!zPixmap || (bitsPerPixel_ != 24 && bitsPerPixel_ != 32) || headerSize < kHeaderFields * 4 ||
      field(4) != static_cast<std::uint32_t>(width_ + 2 * border_) ||
      rows != static_cast<std::size_t>(height_ + 2 * border_) ||
      bytes_.size() < pixelsAt_ + bytesPerLine_ * rows) {
    throw std::runtime_error("xwd: not a picture of a true-colour window");
  }
}

// Takes x from 0 to width - 1 and y from 0 to height - 1, and shifts both by the border, which the
// picture includes. With 32 bits per pixel, no border and 2560 bytes per line, pixel (3, 2) starts
// 2 * 2560 + 3 * 4 = 5132 bytes after the first. The bytes are joined in file order whatever the
// picture's byte order, so the result serves to compare pixels, not to read colours.
std::uint32_t XwdPicture::pixel(int x, int y) const {
  const std::size_t bytesPerPixel = static_cast<std::size_t>(bitsPerPixel_ / 8);
  const std::size_t at = pixelsAt_ + static_cast<std::size_t>(y + border_) * bytesPerLine_ +
                         static_cast<std::size_t>(x + border_) * bytesPerPixel;
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < bytesPerPixel; ++i) {
    v = (v << 8) | static_cast<unsigned char>(bytes_[at + i]);
  }
  return v;
}

int XwdPicture::colours() const {
  std::set<std::uint32_t> seen;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) seen.insert(pixel(x, y));
  }
  return static_cast<int>(seen.size());
}

Background::Background(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const std::string& log, int keep) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions run in the child in the order they are added, so standard error is copied from
  // standard output after that already leads to the log.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The copy on descriptor 3 stays open across exec even though the original is marked
  // close-on-exec.
  if (keep >= 0) posix_spawn_file_actions_adddup2(&actions, keep, 3);
  std::vector<char*> args;
  // The pointers borrow from `argv` and `env`, which outlive the call. Both lists need the null
  // pointer at their end.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const int spawned = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number instead of setting errno. The destructor does not run
  // after a throw from here.
  if (spawned != 0) {
    pid_ = -1;
    throw std::system_error(spawned, std::generic_category(), argv[0]);
  }
}

// Sets pid_ to -1 once the process is reaped, so that a later call or the destructor cannot wait
// for or signal a number the system may have given to another process. The status is dropped,
// which is why the program's own status travels through a file.
bool Background::ended() {
  if (pid_ < 0) return true;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
  return pid_ < 0;
}

Background::~Background() {
  if (ended()) return;
  ::kill(pid_, SIGTERM);
  // 100 rounds of 10 ms give the process about a second to end by itself before SIGKILL.
  for (int i = 0; i < 100 && !ended(); ++i) std::this_thread::sleep_for(kPollInterval / 5);
  if (ended()) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

XtermWindow::XtermWindow(const std::vector<std::string>& command, const std::string& locale,
                         ScratchDir& scratch)
    : statusFile_(scratch.file("status.txt")) {
  // The server picks a free display and names it on descriptor 3 once it takes clients, so
  // that tests side by side never meet.
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());
  const char* path = std::getenv("PATH");
  const std::vector<std::string> serverEnv = {std::string("PATH=") + (path ? path : "/usr/bin")};
  try {
    // Should a later step of the constructor throw, the destructor does not run, but the members
    // are still destroyed in reverse order of declaration: xterm_ first, then server_.
    server_ = std::make_unique<Background>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp", "-noreset"},
        serverEnv, scratch.file("xvfb.log"), ready[1]);
  } catch (...) {
    ::close(ready[0]);
    ::close(ready[1]);
    throw;
  }
  ::close(ready[1]);
  std::string display;
  // One deadline covers both the server's start and the opening of the window.
  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  while (display.empty() || display.back() != '\n') {
    // Polling in slices of 100 ms keeps the deadline in view. If the server dies, its end of the
    // pipe closes and read returns 0, which leaves the loop without a newline.
    pollfd fd{ready[0], POLLIN, 0};
    if (std::chrono::steady_clock::now() >= deadline || ::poll(&fd, 1, 100) < 0) break;
    char c = 0;
    if ((fd.revents & (POLLIN | POLLHUP)) != 0) {
      if (::read(ready[0], &c, 1) != 1) break;
      display += c;
    }
  }
  ::close(ready[0]);
  if (display.empty() || display.back() != '\n') {
    throw std::runtime_error("Xvfb did not start: " + readFile(scratch.file("xvfb.log")));
  }
  display.pop_back();

  // Nothing of the person running the tests: no resources of theirs, no other display.
  env_ = {"DISPLAY=:" + display, std::string("PATH=") + (path ? path : "/usr/bin"),
          "HOME=" + scratch.file(""), "LANG=" + locale, "LC_ALL=" + locale};
  // The sanitizer build's settings reach the program as they reach the other tests'.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env_.push_back(std::string(name) + "=" + value);
  }
  // DejaVu Sans Mono at 11 points draws its full block a pixel shorter than the cell, as many
  // fonts do at some size; without antialiasing, so that the same screen always gives the same
  // picture.
  std::vector<std::string> argv = {"xterm", "-geometry", "80x25+0+0", "-bw", "0", "-b", "0"};
  argv.insert(argv.end(), {"-fa", "Monospace:antialias=false", "-fs", "11"});
  // The shell notes the program's exit status, which xterm does not pass on.
  argv.insert(argv.end(), {"-e", "sh", "-c", "\"$@\"; echo $? > \"$0\"", statusFile_});
  // sh takes the word after its script as $0, here the status file, and the rest as "$@". The
  // command's words therefore arrive unsplit, without quoting.
  argv.insert(argv.end(), command.begin(), command.end());
  xterm_ = std::make_unique<Background>(argv, env_, scratch.file("xterm.log"));

  while (window_.empty()) {
    // Once it is mapped: a picture of a window not yet on the screen is refused.
    const RunResult found =
        x({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(xterm_->pid())});
    // The search may list several ids, one per line; the first is taken.
    if (found.status == 0) window_ = found.output.substr(0, found.output.find('\n'));
    if (!window_.empty()) break;
    if (xterm_->ended() || std::chrono::steady_clock::now() >= deadline) {
      throw std::runtime_error("xterm did not open its window: " +
                               readFile(scratch.file("xterm.log")));
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // Without a window manager the keyboard follows the pointer.
  const RunResult moved = x({"xdotool", "mousemove", "--window", window_, "100", "100"});
  if (moved.status != 0) throw std::runtime_error("xdotool mousemove: " + moved.output);
}

XtermWindow::~XtermWindow() {
  xterm_.reset();
  server_.reset();
}

RunResult XtermWindow::x(std::vector<std::string> argv) const {
  return runIn(argv, env_);
}

// xdotool returns when the key is sent, not when the program has handled it, so a caller waits for
// a picture before relying on the effect.
void XtermWindow::keys(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    const RunResult sent = x({"xdotool", "key", std::string(name)});
    if (sent.status != 0)
      throw std::runtime_error("xdotool key " + std::string(name) + ": " + sent.output);
  }
}

XwdPicture XtermWindow::picture() const {
  RunResult shot = x({"xwd", "-silent", "-id", window_});
  if (shot.status != 0) throw std::runtime_error("xwd: " + shot.output.substr(0, 200));
  return XwdPicture(std::move(shot.output));
}

std::string XtermWindow::keep(const XwdPicture& picture, std::string_view name) const {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string file = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                     : std::string("xterm");
  // A parameterized test has slashes in its names, which would otherwise be read as folders.
  for (char& c : file) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path dir = std::filesystem::path(VALDO_BUILD_DIR) / "xterm-e2e";
  // Errors are ignored so that a picture that cannot be stored does not hide the timeout being
  // reported.
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  const std::filesystem::path out = dir / (file + "-" + std::string(name) + ".xwd");
  std::ofstream(out, std::ios::binary) << picture.bytes();
  return out.string();
}

XwdPicture XtermWindow::waitForSettled(const std::function<bool(const XwdPicture&)>& wanted,
                                       std::string_view what) {
  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  // An empty picture equals no real one, so the first wanted picture always starts the clock.
  XwdPicture candidate;
  auto since = std::chrono::steady_clock::now();
  for (;;) {
    XwdPicture now = picture();
    const auto at = std::chrono::steady_clock::now();
    // A window caught in the middle of an update counts only once it stays the same a while.
    if (!wanted(now)) {
      // Forgetting the candidate restarts the clock: a wanted picture seen before and after an
      // unwanted one is not counted as having stayed. A picture first seen at 0 ms and again at 60
      // and 120 ms is returned at 120.
      candidate = XwdPicture();
    } else if (!(now == candidate)) {
      candidate = std::move(now);
      since = at;
    } else if (at - since >= kSettle) {
      return candidate;
    }
    // Tested after the look, so a picture that settles on the last look is still returned.
    if (at >= deadline) {
      throw WaitTimedOut("waited " + std::to_string(kTimeout.count()) + " ms for " +
                         std::string(what) + "; the window shows " + keep(picture(), "shown"));
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

// A key that changes nothing on the screen makes this run into the timeout.
XwdPicture XtermWindow::waitForChange(const XwdPicture& from, std::string_view what) {
  return waitForSettled([&](const XwdPicture& now) { return !(now == from); }, what);
}

void XtermWindow::waitFor(const XwdPicture& expected, std::string_view what) {
  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  for (;;) {
    const XwdPicture now = picture();
    // No settling time is needed, as a half-drawn window does not equal the complete picture.
    if (now == expected) return;
    if (std::chrono::steady_clock::now() >= deadline) {
      throw WaitTimedOut("waited " + std::to_string(kTimeout.count()) + " ms for " +
                         std::string(what) + "; expected " + keep(expected, "expected") +
                         ", the window shows " + keep(now, "shown"));
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

XwdPicture XtermWindow::waitForFirstScreen() {
  // More than the background and the cursor of an empty window.
  return waitForSettled([](const XwdPicture& now) { return now.colours() > 2; },
                        "the program's first screen");
}

int XtermWindow::waitForExit() {
  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  // xterm ends when the program in it ends; the shell around the program noted its status.
  while (!xterm_->ended()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      throw WaitTimedOut("waited " + std::to_string(kTimeout.count()) +
                         " ms for the program to end; the window shows " + keep(picture(), "last"));
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // Read after xterm has ended, because the shell writes the file between the program's end and
  // its own. std::stoi stops at the newline that echo adds.
  const std::string status = readFile(statusFile_);
  if (status.empty()) throw std::runtime_error("the program's exit status was not noted");
  return std::stoi(status);
}

}  // namespace valdo::e2e
