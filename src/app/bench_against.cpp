/*
 * Measures this program against another build by running each one's --bench as a child process,
 * turn about, and reading the timings out of the text it prints. benchAgainst makes the pairs of
 * runs, runBench starts one child and collects its output, exit status and CPU time, and
 * readBenchFigures turns the output into numbers. The times per turn gather in one Series per
 * workload, where the same index in both vectors means the same pair of runs; the ratios rest on
 * that pairing. A run that fails or cannot be read ends the whole comparison with 1.
 */
#include "app/bench_against.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

extern char** environ;

namespace valdo {
namespace {

// The number at the start of `text`, after blanks.
std::optional<double> leadingNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  double value = 0;
  // from_chars stops at the first character that is not part of the number, so "1200 games" gives
  // 1200. It ignores the locale, so the decimal mark is a point everywhere.
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (error != std::errc{} || end == text.data() + start) return std::nullopt;
  return value;
}

// The CPU seconds in "... (0.753 s of CPU) ...".
std::optional<double> cpuSecondsIn(std::string_view line) {
  const std::size_t open = line.find('(');
  // The unit is searched for from the parenthesis on, so a number or unit earlier in the line does
  // not count.
  if (open == std::string_view::npos || line.find(" s of CPU", open) == std::string_view::npos)
    return std::nullopt;
  return leadingNumber(line.substr(open + 1));
}

// The first word of `text` after blanks.
std::string_view firstWord(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  return text.substr(0, text.find(' '));
}

// When `problem` is not empty no child was started and the other fields keep their defaults, so
// callers look at it before `status`.
struct Run {
  int status = -1;      // the exit status, or -1 when it did not exit by itself
  double cpu = 0;       // user and system seconds of the whole process
  std::string output;   // what it printed on its standard output
  std::string problem;  // why it could not be started
};

// Runs `path --bench` with its standard output read into the Run.
Run runBench(const std::string& path) {
  Run run;
  int fds[2];
  if (pipe(fds) != 0) {
    run.problem = std::strerror(errno);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::string arg0 = path;
  std::string arg1 = "--bench";
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  // A path without a slash is looked up along PATH, as a shell would do.
  const int spawned = posix_spawnp(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its own write end, or the read loop would wait for an end of file
  // that never comes once the child has exited.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    // posix_spawnp returns the error number itself and need not set errno.
    run.problem = std::strerror(spawned);
    return run;
  }
  // The pipe is emptied before the child is waited for: a child that fills the pipe blocks in its
  // write, and waiting first would leave both processes stuck.
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      run.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  // wait4 reports the CPU time of this one child; getrusage with RUSAGE_CHILDREN would add up all
  // the runs made so far.
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return run;
}

// Needs at least one value. It sorts its own copy, so the caller's vector stays in run order: {3,
// 1, 2} gives 2 and {1, 2, 3, 4} gives 2.5.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One workload's time per turn in each run of the two programs.
struct Series {
  const char* label;
  const char* unit;
  double scale;  // seconds per turn to the unit
  std::vector<double> here, there;

  void print(std::FILE* out) const {
    // A ratio above 1 means this program is the faster one. The median is taken over the pairs, so
    // it can differ from the quotient of the two printed medians: 1, 2, 3 here and 3, 2, 4 there
    // have medians 2 and 3, but ratios 3, 1 and 1.33 with median 1.33. Both vectors must be
    // equally long and not empty.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < here.size(); ++i) ratios.push_back(there[i] / here[i]);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::fprintf(out, "%-9s %8.4f %-9s %8.4f %-9s %5.2f times as fast (pairs %.2f to %.2f)\n",
                 label, median(here) * scale, unit, median(there) * scale, unit, median(ratios),
                 *low, *high);
  }
};

}  // namespace

std::optional<BenchFigures> readBenchFigures(std::string_view output) {
  BenchFigures f;
  // Each flag goes up only for a number above zero, because the turns, the rate and the times all
  // serve as divisors later.
  bool turns = false, full = false, headless = false, floor = false;
  while (!output.empty()) {
    const std::size_t end = output.find('\n');
    const std::string_view line = output.substr(0, end);
    output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
    const std::string_view label = firstWord(line);
    const std::string_view rest = line.substr(line.find(label) + label.size());
    if (label == "turns") {
      if (const auto n = leadingNumber(rest)) f.turns = static_cast<long>(*n), turns = *n > 0;
    } else if (label == "floor" && rest.find("turns per second") != std::string_view::npos) {
      if (const auto n = leadingNumber(rest)) f.floorRate = *n, floor = *n > 0;
    } else if (label == "full" || label == "headless") {
      if (const auto s = cpuSecondsIn(rest); s && *s > 0) {
        (label == "full" ? f.fullSeconds : f.headlessSeconds) = *s;
        (label == "full" ? full : headless) = true;
      }
    } else if (label == "checksum") {
      f.pages = std::string(firstWord(rest));
    } else if (label == "state" && rest.ends_with("headless")) {
      f.states = std::string(firstWord(rest));
    }
  }
  // Only the four numbers are required; without a checksum line its string just stays empty.
  if (!turns || !full || !headless || !floor) return std::nullopt;
  return f;
}

int benchAgainst(const std::string& other, int runs, std::FILE* out, std::FILE* err) {
  // This very program, not whichever valdo the PATH finds first.
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (length <= 0) {
    std::fprintf(err, "valdo: --against: cannot find this program's own file: %s\n",
                 std::strerror(errno));
    return 1;
  }
  // readlink writes no terminating zero, so the string is cut to the length it returned.
  self.resize(static_cast<std::size_t>(length));

  Series full{"full", "us/turn", 1e6, {}, {}};
  Series headless{"headless", "us/turn", 1e6, {}, {}};
  Series floor{"floor", "ns/turn", 1e9, {}, {}};
  Series process{"process", "s", 1, {}, {}};
  BenchFigures first[2];
  std::fprintf(out, "against   %s: %d runs of each, in turn, this one first\n", other.c_str(),
               runs);
  std::fprintf(out, "          %-18s %-18s\n", "this one", "the other");
  std::fflush(out);
  // A first run of the other, not counted, warms it up and shows at once that it works.
  for (int i = -1; i < runs; ++i) {
    // Round -1 starts at side 1 and so runs only the other program; with `runs` 5 that makes 11
    // processes. The warm-up passes through the same checks as a counted run before its figures
    // are dropped.
    for (int side = i < 0 ? 1 : 0; side < 2; ++side) {
      const std::string& path = side == 0 ? self : other;
      const Run run = runBench(path);
      if (!run.problem.empty()) {
        std::fprintf(err, "valdo: --against: cannot run '%s': %s\n", path.c_str(),
                     run.problem.c_str());
        return 1;
      }
      if (run.status != 0) {
        std::fprintf(err, "valdo: --against: '%s --bench' ended with status %d\n", path.c_str(),
                     run.status);
        return 1;
      }
      const auto figures = readBenchFigures(run.output);
      if (!figures) {
        std::fprintf(err, "valdo: --against: '%s --bench' printed no figures to compare\n",
                     path.c_str());
        return 1;
      }
      if (i < 0) continue;
      const double turns = static_cast<double>(figures->turns);
      (side == 0 ? full.here : full.there).push_back(figures->fullSeconds / turns);
      (side == 0 ? headless.here : headless.there).push_back(figures->headlessSeconds / turns);
      (side == 0 ? floor.here : floor.there).push_back(1 / figures->floorRate);
      (side == 0 ? process.here : process.there).push_back(run.cpu);
      // The checksums compared at the end come from the first counted run of each side.
      if (i == 0) first[side] = *figures;
    }
  }
  full.print(out);
  headless.print(out);
  floor.print(out);
  process.print(out);
  if (first[0].pages == first[1].pages && first[0].states == first[1].states) {
    std::fprintf(out, "same      games and pages: checksums %s and %s in both\n",
                 first[0].pages.c_str(), first[0].states.c_str());
  } else {
    std::fprintf(out, "differ    the two play other games: checksums %s %s here, %s %s there\n",
                 first[0].pages.c_str(), first[0].states.c_str(), first[1].pages.c_str(),
                 first[1].states.c_str());
  }
  return 0;
}

}  // namespace valdo
