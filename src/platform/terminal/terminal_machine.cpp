#include "platform/terminal/terminal_machine.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace valdo {
namespace {

// How long an unfinished escape sequence waits for its next byte before it is decided (a lone
// Esc, or Esc O as Alt+O). Terminals send a whole sequence at once; nobody types that fast.
constexpr auto kEscapeWait = std::chrono::milliseconds(25);
// The longest a wait for keys sleeps before it hands control back to the game.
constexpr auto kIdleWake = std::chrono::milliseconds(250);
// Keys typed ahead that wait to be read, as a keyboard buffer holds them: a paste of megabytes
// keeps its first keys and drops the rest instead of growing the game without bound. Far more
// than anyone types ahead of the game, and more than the longest name or number it reads.
constexpr std::size_t kPendingKeys = 64;
// Bytes read but not yet decoded: an escape sequence is a few bytes, so only a stream that never
// ends one gets this far, and it is then decided as it stands.
constexpr std::size_t kPendingBytes = 4096;

timespec toTimespec(std::chrono::steady_clock::duration d) {
  if (d < std::chrono::steady_clock::duration::zero()) d = {};
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(d);
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(d - secs);
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(secs.count());
  ts.tv_nsec = static_cast<long>(nanos.count());
  return ts;
}

}  // namespace

TerminalMachine::TerminalMachine(const TerminalOptions& options, SoundOutput& sound)
    : options_(options), sound_(sound) {
  SoundClock& clock = *this;
  if (sound_.sink) audio_ = std::make_unique<AudioSpeaker>(*sound_.sink, clock);
}

void TerminalMachine::handleSignals() {
  if (const int sig = signals_.terminating()) throw TerminalSignal{sig};
  bool redraw = false;
  if (signals_.takeStopRequest()) {
    // Ctrl+Z: the shell gets its screen and modes back while the game is stopped.
    screen_.suspend();
    signals_.stopProcess();
    screen_.resume();
    redraw = true;
  }
  if (signals_.takeContinued()) {
    // Stopped and continued from outside (SIGSTOP, then SIGCONT): the screen may be spoilt.
    screen_.resume();
    redraw = true;
  }
  if (signals_.takeResized()) {
    screen_.resize();
    redraw = true;
  }
  if (redraw) {
    // A signal that came meanwhile ends the program before anything is drawn again.
    if (const int sig = signals_.terminating()) throw TerminalSignal{sig};
    ++resizes_;
    if (presented_ != nullptr && !inPresent_) present(*presented_);
  }
}

TerminalMachine::Clock_::duration TerminalMachine::escapeTimeLeft() const {
  if (bytes_.empty()) return Clock_::duration::zero();
  return std::max(Clock_::duration::zero(), lastByte_ + kEscapeWait - Clock_::now());
}

void TerminalMachine::readTerminal() {
  char buf[512];
  const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
  if (n > 0) {
    if (!discardInput_ && bytes_.size() < kPendingBytes) {
      bytes_.append(buf, static_cast<std::size_t>(n));
      lastByte_ = Clock_::now();
    }
    return;
  }
  // End of input or a read error: the terminal has gone away.
  if (n == 0 || (errno != EINTR && errno != EAGAIN)) throw TerminalSignal{SIGHUP};
}

void TerminalMachine::decodePending() {
  if (bytes_.empty()) return;
  const bool final = escapeTimeLeft() == Clock_::duration::zero() || bytes_.size() >= kPendingBytes;
  std::size_t used = 0;
  // Decoded as they come, so that an Esc is told apart from the key typed after it, but taken
  // as a key or as text only when the game reads them; keys beyond a full buffer are dropped.
  for (DecodedKey& key : decodeKeys(bytes_, final, used, screen_.input())) {
    if (keys_.size() < kPendingKeys) keys_.push_back(std::move(key));
  }
  bytes_.erase(0, used);
}

void TerminalMachine::waitEvents(Clock_::duration timeout) {
  handleSignals();
  if (!bytes_.empty()) timeout = std::min(timeout, escapeTimeLeft());
  pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {signals_.fd(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  const timespec ts = toTimespec(timeout);
  if (::ppoll(fds, wakeFd_ >= 0 ? 3 : 2, &ts, nullptr) > 0) {
    if (fds[1].revents != 0) signals_.drain();
    if (fds[0].revents != 0) readTerminal();
  }
  decodePending();
  handleSignals();
}

std::string TerminalMachine::poll(Reading reading) {
  waitEvents(Clock_::duration::zero());
  while (!keys_.empty()) {
    std::string key = keys_.front().as(reading);
    keys_.pop_front();
    // A character that typed text cannot hold is dropped, as the decoder drops others.
    if (!key.empty()) return key;
  }
  return {};
}

std::optional<DecodedKey> TerminalMachine::pollDecoded() {
  waitEvents(Clock_::duration::zero());
  if (keys_.empty()) return std::nullopt;
  DecodedKey key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

int TerminalMachine::waitForInput() {
  const auto start = Clock_::now();
  if (keys_.empty()) {
    waitEvents(bytes_.empty() ? Clock_::duration(kIdleWake) : escapeTimeLeft());
  } else {
    handleSignals();
  }
  const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock_::now() - start);
  return static_cast<int>(passed.count());
}

void TerminalMachine::tone(double hz, double ticks) {
  // Without a sound output a tone is not heard, so it takes no time.
  if (audio_) audio_->tone(hz, ticks);
}

void TerminalMachine::beep() {
  if (audio_) {
    audio_->beep();
  } else if (sound_.bell) {
    screen_.bell();
  }
}

void TerminalMachine::setBackground(bool background) {
  if (audio_) audio_->setBackground(background);
}

double TerminalMachine::now() {
  return std::chrono::duration<double>(Clock_::now().time_since_epoch()).count();
}

void TerminalMachine::holdUntil(double time) {
  handleSignals();
  const std::chrono::duration<double> left(time - now());
  const auto deadline = Clock_::now() + std::chrono::duration_cast<Clock_::duration>(left);
  // As in a pause, keys typed meanwhile are read and kept, and Ctrl+C ends a long tone.
  for (auto t = Clock_::now(); t < deadline; t = Clock_::now()) waitEvents(deadline - t);
}

void TerminalMachine::wait(long units) {
  handleSignals();
  if (units <= 0 || !(options_.pauseUnitMs > 0)) return;
  const std::chrono::duration<double, std::milli> length(static_cast<double>(units) *
                                                         options_.pauseUnitMs);
  const auto deadline = Clock_::now() + std::chrono::duration_cast<Clock_::duration>(length);
  // Keys typed meanwhile are read and kept, so that an Esc typed during a pause is still told
  // apart from the key after it.
  for (auto now = Clock_::now(); now < deadline; now = Clock_::now()) waitEvents(deadline - now);
}

int TerminalMachine::secondsSinceMidnight() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

void TerminalMachine::present(const Display& display) {
  presented_ = &display;
  inPresent_ = true;
  struct Leave {
    TerminalMachine& m;
    ~Leave() {
      m.inPresent_ = false;
      m.discardInput_ = false;
    }
  } leave{*this};
  handleSignals();
  bool force = false;
  if (!screen_.largeEnough()) {
    // Wait for a larger window; keys typed meanwhile are thrown away.
    discardInput_ = true;
    long shownFor = -1;
    while (!screen_.largeEnough()) {
      if (shownFor != resizes_) {
        screen_.showTooSmall();
        shownFor = resizes_;
      }
      waitEvents(kIdleWake);
    }
    force = true;
  }
  screen_.draw(display, force);
}

}  // namespace valdo
