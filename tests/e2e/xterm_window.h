#pragma once
// The real program in xterm, a terminal emulator that draws with fonts and is driven by X key
// events: a virtual X display of its own (Xvfb), one xterm of 80 x 25 on it, keys pressed as a
// person presses them (XTEST, through xdotool, with the pointer on the window: xterm ignores
// events sent to a window directly), and pictures of the window (xwd). Pictures are compared with
// each other: identical screens give identical pictures, as long as letters are drawn without
// antialiasing (an antialiased letter reaches into the next cell, which keeps that or not
// depending on the order in which xterm draws the two).
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/tmux_pane.h"

namespace valdo::e2e {

// Whether the X server, xterm and the X tools the window needs are installed.
bool haveXterm();

// A picture of a window as xwd writes it: a header, a colour map and the pixels.
class XwdPicture {
 public:
  XwdPicture() = default;
  // Throws std::runtime_error when `bytes` is no picture in xwd's format.
  explicit XwdPicture(std::string bytes);

  bool operator==(const XwdPicture& other) const { return bytes_ == other.bytes_; }
  bool empty() const { return bytes_.empty(); }
  const std::string& bytes() const { return bytes_; }
  // The window's size in pixels, without its border.
  int width() const { return width_; }
  int height() const { return height_; }
  // One pixel of the window, (0, 0) its top left.
  std::uint32_t pixel(int x, int y) const;
  // The number of different pixels.
  int colours() const;

 private:
  std::string bytes_;
  int width_ = 0;
  int height_ = 0;
  int border_ = 0;
  std::size_t pixelsAt_ = 0;
  std::size_t bytesPerLine_ = 0;
  int bitsPerPixel_ = 0;
};

// A process started in the background, ended with SIGTERM when it goes.
class Background {
 public:
  // `keep` is a file descriptor the process gets as descriptor 3 (or -1 for none); its output
  // goes into `log`.
  Background(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& log, int keep = -1);
  ~Background();
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;
  pid_t pid() const { return pid_; }
  // Whether it has ended (and was reaped).
  bool ended();

 private:
  pid_t pid_ = -1;
};

class XtermWindow {
 public:
  static constexpr std::chrono::milliseconds kTimeout{20000};

  // Starts an X server of its own, and on it an xterm of 80 x 25 cells in `locale` (LANG) that
  // runs `command`; its files (logs, the command's exit status) go into `scratch`. Only xterm's
  // own defaults apply, TERM among them, and a TrueType font without antialiasing at a size
  // where its full block is a pixel shorter than the cell.
  XtermWindow(const std::vector<std::string>& command, const std::string& locale,
              ScratchDir& scratch);
  ~XtermWindow();
  XtermWindow(const XtermWindow&) = delete;
  XtermWindow& operator=(const XtermWindow&) = delete;

  // Keys by their X names as xdotool knows them ("F1", "alt+1", "ctrl+F1", "Return",
  // "shift+a"), pressed one after the other.
  void keys(std::initializer_list<std::string_view> names);

  XwdPicture picture() const;
  // Waits until the picture differs from `from` and stays the same for a moment; returns it.
  // Throws WaitTimedOut, naming `what`, after the timeout.
  XwdPicture waitForChange(const XwdPicture& from, std::string_view what);
  // Waits until the window shows `expected` exactly.
  void waitFor(const XwdPicture& expected, std::string_view what);
  // Waits for the first picture that is not blank and stays the same for a moment.
  XwdPicture waitForFirstScreen();
  // Waits for the command to end and returns its exit status.
  int waitForExit();

 private:
  RunResult x(std::vector<std::string> argv) const;
  // Waits until `wanted` holds for a picture that then stays the same for a moment.
  XwdPicture waitForSettled(const std::function<bool(const XwdPicture&)>& wanted,
                            std::string_view what);
  // Keeps the picture in the build folder for the failure message, which names the file.
  std::string keep(const XwdPicture& picture, std::string_view name) const;

  std::vector<std::string> env_;  // of the X tools: DISPLAY and little else
  std::unique_ptr<Background> server_;
  std::unique_ptr<Background> xterm_;
  std::string window_;
  std::string statusFile_;
};

}  // namespace valdo::e2e
