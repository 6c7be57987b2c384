/*
 * Drives a program in a detached tmux server of its own, so that a test can act on it as a
 * terminal user would. Input goes in and the screen comes out through separate short-lived tmux
 * commands, which find the server by the socket name chosen in the constructor. Captured text is
 * parsed into a CapturedScreen using the pane size kept here. Nothing announces that the program
 * has drawn or ended, so the waiting methods poll until their condition holds or a deadline
 * passes.
 */
#include "e2e/tmux_pane.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

extern char** environ;

namespace valdo::e2e {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

// The environment of tmux itself: a UTF-8 locale so that it keeps every character the program
// draws, and nothing that would tie it to a tmux the tests happen to run inside.
std::vector<std::string> tmuxEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    // The equals sign is part of each prefix, so TMUX_TMPDIR, for one, is kept. The inherited
    // LC_ALL has to go because a second entry of the same name is appended below, and which of two
    // would count is not defined.
    if (entry.starts_with("TMUX=") || entry.starts_with("TMUX_PANE=") ||
        entry.starts_with("LC_ALL=")) {
      continue;
    }
    env.emplace_back(entry);
  }
  env.emplace_back("LC_ALL=C.UTF-8");
  return env;
}

// Runs argv to its end and returns its stdout and stderr mixed in one string. A null env passes on
// the caller's environment. argv needs at least the program name. A failed spawn does not throw:
// the reason comes back as the output.
RunResult runWith(const std::vector<std::string>& argv, const std::vector<std::string>* env) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries these out in the order they are added: the write end must be copied to
  // stdout and stderr before it is closed. Reading /dev/null, the child cannot take input from the
  // terminal of the tests.
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  // These pointers borrow the strings of argv and env, which must stay unchanged until the spawn
  // returns. Both lists end with a null pointer, as exec expects.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  if (env != nullptr) {
    for (const std::string& e : *env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
  }
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(),
                                   env != nullptr ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  RunResult result;
  if (spawned != 0) {
    ::close(pipeFds[0]);
    result.output = argv[0] + ": " + std::strerror(spawned);
    return result;
  }
  char buf[4096];
  // Output is drained before waitpid, since a child blocked on a full pipe would never exit. End
  // of file comes only when every write end is closed, hence the parent's own close above.
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
    if (n > 0) {
      result.output.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A signal death is reported as a shell does it: SIGKILL, number 9, gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace

RunResult run(const std::vector<std::string>& argv) {
  return runWith(argv, nullptr);
}

ScratchDir::ScratchDir() {
  // mkdtemp replaces the six X's in place, so it needs this writable string, which then holds the
  // real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "valdo-e2e-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  }
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error code overload reports a failed removal without an exception, which would end the
  // process if it left a destructor.
  std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool haveTmux() {
  return run({"tmux", "-V"}).status == 0;
}

TmuxPane::TmuxPane(const std::vector<std::string>& command, ScratchDir& scratch, int width,
                   int height)
    : socket_(scratch.uniqueName()),
      config_(scratch.file(socket_ + ".conf")),
      width_(width),
      height_(height) {
  {
    // The inner block closes the file, and so flushes it, before tmux starts and reads it.
    std::ofstream conf(config_);
    // The pane stays after the program ends, so that its exit status and last screen can be
    // read; no status line takes a row from the program.
    conf << "set -g remain-on-exit on\n"
            "set -g status off\n"
            "set -g history-limit 0\n";
  }
  // A detached session has no terminal to take its size from, so it is given here. Later commands
  // address the pane by the session name e2e.
  std::vector<std::string> args = {
      "new-session", "-d", "-s", "e2e", "-x", std::to_string(width), "-y", std::to_string(height)};
  args.insert(args.end(), command.begin(), command.end());
  const RunResult started = tmux(args);
  if (started.status != 0) throw std::runtime_error("tmux new-session: " + started.output);
  // Asked while the server is alive, because the destructor needs the path after killing it.
  socketPath_ = format("#{socket_path}");
}

TmuxPane::~TmuxPane() {
  tmux({"kill-server"});
  // The server leaves its socket behind in tmux's shared folder.
  if (!socketPath_.empty()) ::unlink(socketPath_.c_str());
}

// Puts the server selection in front of the subcommand: kill-server becomes tmux -L socket -f
// config kill-server. Thus no command reaches the user's own server or reads their configuration.
RunResult TmuxPane::tmux(std::vector<std::string> args) const {
  args.insert(args.begin(), {"tmux", "-L", socket_, "-f", config_});
  const std::vector<std::string> env = tmuxEnvironment();
  return runWith(args, &env);
}

void TmuxPane::keys(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    const RunResult sent = tmux({"send-keys", "-t", "e2e", std::string(name)});
    if (sent.status != 0) throw std::runtime_error("tmux send-keys: " + sent.output);
  }
}

// With -l the text is taken literally: "Enter" types five letters, whereas keys() would press the
// key.
void TmuxPane::type(std::string_view text) {
  const RunResult sent = tmux({"send-keys", "-t", "e2e", "-l", std::string(text)});
  if (sent.status != 0) throw std::runtime_error("tmux send-keys: " + sent.output);
}

void TmuxPane::paste(const std::string& file) {
  const RunResult loaded = tmux({"load-buffer", "-b", "e2e-paste", file});
  if (loaded.status != 0) throw std::runtime_error("tmux load-buffer: " + loaded.output);
  // Without -r tmux sends each line feed as a carriage return; -d drops the buffer once it is
  // pasted.
  const RunResult pasted = tmux({"paste-buffer", "-d", "-b", "e2e-paste", "-t", "e2e"});
  if (pasted.status != 0) throw std::runtime_error("tmux paste-buffer: " + pasted.output);
}

// Each item is one hex byte, so 1b 5b 41 sends the escape sequence for the up arrow. All go in a
// single command, which keeps a sequence together.
void TmuxPane::bytes(std::initializer_list<std::string_view> hex) {
  std::vector<std::string> args = {"send-keys", "-t", "e2e", "-H"};
  args.insert(args.end(), hex.begin(), hex.end());
  const RunResult sent = tmux(args);
  if (sent.status != 0) throw std::runtime_error("tmux send-keys -H: " + sent.output);
}

// The -e flag keeps colours and attributes as escape sequences in the text.
std::string TmuxPane::captureRaw() const {
  const RunResult shot = tmux({"capture-pane", "-p", "-e", "-t", "e2e"});
  if (shot.status != 0) throw std::runtime_error("tmux capture-pane: " + shot.output);
  return shot.output;
}

CapturedScreen TmuxPane::capture() const {
  return CapturedScreen::parse(captureRaw(), width_, height_);
}

// Takes at least one look, even with a zero timeout. The predicate may run twice on the same
// screen, so it should have no side effects.
CapturedScreen TmuxPane::waitUntil(const std::function<bool(const CapturedScreen&)>& done,
                                   std::string_view what, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string previous;
  for (;;) {
    const std::string raw = captureRaw();
    CapturedScreen screen = CapturedScreen::parse(raw, width_, height_);
    // A pane caught in the middle of an update can already show what is waited for in one
    // place but not yet the rest: it counts only once it stays the same for one more look.
    if (done(screen) && raw == previous) return screen;
    // An empty string marks a look that did not match. If looks give A (no match), B, C, C (all
    // matching), only the fourth returns.
    previous = done(screen) ? raw : std::string();
    if (std::chrono::steady_clock::now() >= deadline) {
      throw WaitTimedOut("waited " + std::to_string(timeout.count()) + " ms for " +
                         std::string(what) + "; the pane shows:\n" + screen.dump());
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

CapturedScreen TmuxPane::waitForTextAt(int row, int col, std::string_view text) {
  // The length in cells: every character the game shows is one cell wide.
  int cells = 0;
  // UTF-8 continuation bytes have the top bits 10 and are skipped: "é!" is C3 A9 21, three bytes
  // but two cells.
  for (unsigned char c : text) cells += (c & 0xC0) != 0x80 ? 1 : 0;
  return waitUntil([&](const CapturedScreen& s) { return s.text(row, col, cells) == text; },
                   "\"" + std::string(text) + "\" at row " + std::to_string(row) + ", column " +
                       std::to_string(col));
}

CapturedScreen TmuxPane::waitForText(std::string_view text) {
  return waitUntil([&](const CapturedScreen& s) { return s.contains(text); },
                   "\"" + std::string(text) + "\"");
}

std::string TmuxPane::format(std::string_view fmt) const {
  std::string out = tmux({"display-message", "-p", "-t", "e2e", std::string(fmt)}).output;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

int TmuxPane::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // This query relies on remain-on-exit: without it the pane would vanish with the program,
    // leaving nothing to ask.
    std::istringstream state(format("#{pane_dead} #{pane_dead_status} #{pane_dead_signal}"));
    int dead = 0;
    int status = 0;
    int sig = 0;
    state >> dead >> status >> sig;
    if (dead == 1) return sig != 0 ? 128 + sig : status;
    if (std::chrono::steady_clock::now() >= deadline) {
      throw WaitTimedOut("waited " + std::to_string(timeout.count()) +
                         " ms for the program to end; the pane shows:\n" + capture().dump());
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

void TmuxPane::resize(int width, int height) {
  const RunResult done = tmux(
      {"resize-window", "-t", "e2e", "-x", std::to_string(width), "-y", std::to_string(height)});
  if (done.status != 0) throw std::runtime_error("tmux resize-window: " + done.output);
  // The stored size changes only once tmux has accepted the new one, as later captures are parsed
  // with it. The program may not have redrawn yet, so wait for the expected screen afterwards.
  width_ = width;
  height_ = height;
}

std::vector<std::string> valdoCommand(const std::vector<std::string>& env, const std::string& dir,
                                      const std::vector<std::string>& extra) {
  // Inside the pane tmux sets a TERM of its own, so the env program overrides it there. It reads
  // NAME=value words up to the first word without an equals sign, which it runs; every entry of
  // env must therefore have that form.
  std::vector<std::string> command = {"env", "TERM=xterm-256color", "LANG=C.UTF-8",
                                      "LC_ALL=C.UTF-8"};
  // Later settings win: the caller's terminal and locale replace the defaults.
  command.insert(command.end(), env.begin(), env.end());
  command.insert(command.end(), {VALDO_BINARY, "--pause-unit", "0", "--sound", "off", "--seed", "1",
                                 "--dir", dir});
  command.insert(command.end(), extra.begin(), extra.end());
  return command;
}

}  // namespace valdo::e2e
