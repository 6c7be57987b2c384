#pragma once
// The real program in a real terminal emulator: a tmux server of its own (a private socket per
// pane, killed at the end), one pane of a fixed size running a command, keys sent by their tmux
// names, and the pane read back. Every wait polls the pane until what is expected shows, up to
// a timeout, so that the tests never depend on how fast the machine is.
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/captured_screen.h"

namespace valdo::e2e {

// What a test waited for and never saw; gtest reports it with the screen as it was.
struct WaitTimedOut : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RunResult {
  int status = -1;  // the exit status, or 128 + signal
  std::string output;
};

// Runs a program (no shell) and collects its standard output.
RunResult run(const std::vector<std::string>& argv);

// A folder of its own for one test, removed at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(std::string_view name) const { return (path_ / name).string(); }
  // A name not given out before by this folder, for a tmux socket and its files.
  std::string uniqueName() { return path_.filename().string() + "-" + std::to_string(++named_); }

 private:
  std::filesystem::path path_;
  int named_ = 0;
};

std::string readFile(const std::string& path);

// Whether tmux can be run here at all.
bool haveTmux();

class TmuxPane {
 public:
  static constexpr std::chrono::milliseconds kTimeout{20000};

  // Starts `command` (run directly, no shell) in a new pane of width x height, on a tmux server
  // of its own that keeps its files in `scratch`.
  TmuxPane(const std::vector<std::string>& command, ScratchDir& scratch, int width = 80,
           int height = 25);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Keys by their tmux names ("F3", "Enter", "Escape", "C-F1", "M-o", "C-c"), one after the
  // other.
  void keys(std::initializer_list<std::string_view> names);
  // Text typed as it stands.
  void type(std::string_view text);
  // The contents of `file` pasted into the pane, as a terminal pastes the clipboard.
  void paste(const std::string& file);
  // Bytes as the terminal would send them, each in hexadecimal ("c3", "af").
  void bytes(std::initializer_list<std::string_view> hex);

  CapturedScreen capture() const;
  // The pane as tmux gives it: text with the escape sequences of its looks.
  std::string captureRaw() const;
  // Polls until `done` holds for the pane and the pane stays the same for one more look, and
  // returns the pane as it was then; throws
  // WaitTimedOut, naming `what` and showing the pane, after `timeout`.
  CapturedScreen waitUntil(const std::function<bool(const CapturedScreen&)>& done,
                           std::string_view what, std::chrono::milliseconds timeout = kTimeout);
  // Waits until `text` stands at (row, col).
  CapturedScreen waitForTextAt(int row, int col, std::string_view text);
  // Waits until `text` stands anywhere on the pane.
  CapturedScreen waitForText(std::string_view text);

  // Waits for the command to end and returns its exit status (128 + signal when a signal
  // ended it).
  int waitForExit(std::chrono::milliseconds timeout = kTimeout);
  // A tmux format of the pane, such as "#{alternate_on}" or "#{cursor_flag}".
  std::string format(std::string_view fmt) const;
  void resize(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  RunResult tmux(std::vector<std::string> args) const;

  std::string socket_;
  std::string socketPath_;
  std::string config_;
  int width_;
  int height_;
};

// The command line of the built program with the options every test uses: no pauses, no sound,
// fixed dice seed, files in `dir`. `env` (NAME=value) and `extra` options are added.
std::vector<std::string> valdoCommand(const std::vector<std::string>& env, const std::string& dir,
                                      const std::vector<std::string>& extra = {});

}  // namespace valdo::e2e
