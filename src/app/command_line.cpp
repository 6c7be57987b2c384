/*
 * Turns argv into one CommandLine value that says what to do and with which settings, or carries
 * an error message. parseCommandLine loops over getopt_long with the table of long options, and
 * each value is checked by a small parser as soon as it is read. Options of the headless commands
 * go through parseSimulationOption. Which options may go together is mostly decided after the
 * loop, once the action is known, so --seats may stand before --simulate. The first problem found
 * ends the parsing through failure().
 */
#include "app/command_line.h"

#include <getopt.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "sim/limits.h"

namespace valdo {
namespace {

// The numbers start far above any character code, so they cannot collide with 'h', 'V', or the ':'
// and '?' that getopt_long returns for errors.
enum LongOnly {
  kSeed = 1000,
  kSound,
  kSoundFile,
  kPauseUnit,
  kDir,
  kNarrate,
  kHost,
  kHostLog,
  kJoin
};
// The headless commands and their options.
enum SimulationOnly {
  // A second range, clear of the first: 1000 to 1008 are taken above. An option added here also
  // needs a row in kLongOptions, a case in parseSimulationOption and a place in the switch of
  // parseCommandLine.
  kSimulate = 1100,
  kSeats,
  kMaxTurns,
  kOption,
  kJson,
  kCheck,
  kBench,
  kJobs,
  kShard,
  kCsv,
  kPlot,
  kFullScreens,
  kMerge,
  kAgainst,
};

// The fourth field is what getopt_long returns and what optionName searches for, so it must be
// unique in the table. The row of zeros at the end is required: getopt_long finds the end of the
// table by it.
constexpr ::option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"seed", required_argument, nullptr, kSeed},
    {"sound", required_argument, nullptr, kSound},
    {"sound-file", required_argument, nullptr, kSoundFile},
    {"pause-unit", required_argument, nullptr, kPauseUnit},
    {"dir", required_argument, nullptr, kDir},
    {"narrate", required_argument, nullptr, kNarrate},
    {"host", required_argument, nullptr, kHost},
    {"host-log", required_argument, nullptr, kHostLog},
    {"join", required_argument, nullptr, kJoin},
    {"simulate", required_argument, nullptr, kSimulate},
    {"seats", required_argument, nullptr, kSeats},
    {"max-turns", required_argument, nullptr, kMaxTurns},
    {"option", required_argument, nullptr, kOption},
    {"json", no_argument, nullptr, kJson},
    {"check", no_argument, nullptr, kCheck},
    {"bench", no_argument, nullptr, kBench},
    {"jobs", required_argument, nullptr, kJobs},
    {"shard", required_argument, nullptr, kShard},
    {"csv", required_argument, nullptr, kCsv},
    {"plot", required_argument, nullptr, kPlot},
    {"full-screens", no_argument, nullptr, kFullScreens},
    {"merge", required_argument, nullptr, kMerge},
    {"against", required_argument, nullptr, kAgainst},
    {nullptr, 0, nullptr, 0},
};

// Gives the long spelling whenever the table has one, even if the user typed the short form: 'h'
// becomes "--help". Other values are taken as a character, so 'x' becomes "-x".
std::string optionName(int val) {
  for (const ::option& o : kLongOptions) {
    if (o.name != nullptr && o.val == val) return std::string("--") + o.name;
  }
  return std::string("-") + static_cast<char>(val);
}

// An empty text does not count as digits, so the parsers that call this refuse a missing number
// without a check of their own.
bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<std::uint64_t> parseSeed(const char* text) {
  // strtoull would accept blanks and signs and turn "-1" into 18446744073709551615; asking for
  // digits alone keeps these out.
  if (!allDigits(text)) return std::nullopt;
  // The largest seed, 18446744073709551615, is also what strtoull returns on overflow, so only
  // errno tells it from 18446744073709551616. The call does not clear errno on success, hence the
  // reset first.
  errno = 0;
  const unsigned long long value = std::strtoull(text, nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return static_cast<std::uint64_t>(value);
}

// Milliseconds as a plain decimal: "0", "0.5", "2", ".25".
std::optional<double> parseMilliseconds(const char* text) {
  const std::string_view s(text);
  const auto dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? "" : s.substr(dot + 1);
  // One side of the point may be empty but not both: "5." and ".25" pass, "." does not. "1.2.3"
  // fails because its fraction is "2.3", and signs, exponents, "inf" and hexadecimal, which strtod
  // would take, fail as non-digits.
  if (!(whole.empty() || allDigits(whole)) || !(fraction.empty() || allDigits(fraction)) ||
      (whole.empty() && fraction.empty())) {
    return std::nullopt;
  }
  const double value = std::strtod(text, nullptr);
  if (value > 60000) return std::nullopt;  // a minute per unit is surely a typing error
  return value;
}

// A whole number from `low` to `high`.
std::optional<long> parseCount(const char* text, long low, long high) {
  // Ten digits always fit a long long, so strtoll cannot overflow and errno needs no look. Leading
  // zeros count towards the ten: "0000000005" is 5, while one more zero makes it refused.
  if (!allDigits(text) || std::string_view(text).size() > 10) return std::nullopt;
  const long long value = std::strtoll(text, nullptr, 10);
  if (value < low || value > high) return std::nullopt;
  return static_cast<long>(value);
}

// The --jobs message and the help text spell their limits out, so they have to be changed by hand
// along with this constant.
constexpr long kMaxJobs = 1024;

// Starts from a new CommandLine, so none of the settings read before the error reach the caller.
CommandLine failure(std::string message) {
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = "valdo: " + std::move(message) + " (see valdo --help)";
  return result;
}

// One of the options that only --simulate takes: its value goes into `sim`, or the error.
std::string parseSimulationOption(int c, const char* arg, CommandLine::Simulation& sim) {
  // Options without a value arrive with a null `arg`, from which a std::string must not be built.
  const std::string value = arg == nullptr ? "" : arg;
  switch (c) {
    case kSeats: {
      const auto k = parseCount(arg, sim::kMinSeats, sim::kMaxSeats);
      if (!k) return "--seats wants a number of seats from 2 to 5, not '" + value + "'";
      sim.seats = static_cast<int>(*k);
      break;
    }
    case kMaxTurns: {
      const auto t = parseCount(arg, 1, 1000000000);
      if (!t) return "--max-turns wants a whole number from 1 to 1000000000, not '" + value + "'";
      sim.maxTurns = *t;
      break;
    }
    case kOption: {
      // The split is at the first '=', so the text may hold more of them: "12=a=b" sets option 12
      // to "a=b". Without any '=' the number counts as missing and the same message covers both
      // cases.
      const auto eq = value.find('=');
      const auto i = eq == std::string::npos ? std::nullopt
                                             : parseCount(value.substr(0, eq).c_str(), 1, kOptions);
      if (!i) return "--option wants I=TEXT with I from 1 to 27, not '" + value + "'";
      const std::string text = value.substr(eq + 1);
      if (const std::string problem = sim::optionTextProblem(text); !problem.empty()) {
        return "--option " + std::to_string(*i) + ": the text '" + text + "' " + problem;
      }
      // Repeated options are all kept in the order given, even two for the same number.
      sim.options.emplace_back(static_cast<int>(*i), text);
      break;
    }
    case kJson:
      sim.json = true;
      break;
    case kCheck:
      sim.checkInvariants = true;
      break;
    case kJobs: {
      const auto n = parseCount(arg, 1, kMaxJobs);
      if (!n) return "--jobs wants a number of workers from 1 to 1024, not '" + value + "'";
      sim.jobs = static_cast<int>(*n);
      break;
    }
    case kShard: {
      // "2/8" gives part 2 of 8. The count is parsed only when the part was good, so a count that
      // exists proves that *part may be read in the test below. "9/8" fails there because the part
      // is larger than the count, and "2/8/1" because "8/1" is not all digits.
      const auto slash = value.find('/');
      const auto part = slash == std::string::npos
                            ? std::nullopt
                            : parseCount(value.substr(0, slash).c_str(), 1, 1000000000);
      const auto count =
          part ? parseCount(value.substr(slash + 1).c_str(), 1, 1000000000) : std::nullopt;
      if (!count || *part > *count) {
        return "--shard wants I/K with I from 1 to K, such as 2/8, not '" + value + "'";
      }
      sim.shardPart = *part;
      sim.shardCount = *count;
      break;
    }
    case kCsv:
    case kPlot:
      if (value.empty()) return optionName(c) + " wants the name of a file";
      (c == kCsv ? sim.csvFile : sim.plotFile) = value;
      break;
    case kFullScreens:
      sim.fullScreens = true;
      break;
    default:
      break;
  }
  // An empty string means success; the caller takes anything else as the error message.
  return {};
}

// [ADDRESS:]PORT, the address an IPv4 address or an IPv6 address in brackets.
bool parseHost(std::string_view text, CommandLine::Host& host) {
  std::string_view port = text;
  // The last colon is the one before the port, since an IPv6 address has colons itself:
  // "[::1]:8080" splits into "[::1]" and "8080", and the brackets are then taken off. Without a
  // colon the whole text is the port and the address keeps its default.
  const std::size_t colon = text.rfind(':');
  if (colon != std::string_view::npos) {
    std::string_view address = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (address.size() > 2 && address.front() == '[' && address.back() == ']') {
      address = address.substr(1, address.size() - 2);
    }
    // ":8080" is refused rather than read as the default address. `host` may already be partly
    // filled when a later check returns false, which does no harm because the caller then drops
    // the whole result.
    if (address.empty()) return false;
    host.address = std::string(address);
  }
  // Five digits at most keep the number small enough for strtol, and the next test cuts 65536 to
  // 99999 off. Port 0 is accepted.
  if (!allDigits(port) || port.size() > 5) return false;
  const long n = std::strtol(std::string(port).c_str(), nullptr, 10);
  if (n > 65535) return false;
  host.port = static_cast<int>(n);
  host.on = true;
  return true;
}

}  // namespace

// Uses getopt's global variables, so two threads must not be in here at once. getopt_long may also
// reorder the pointers in argv, moving words that are not options to the end.
CommandLine parseCommandLine(int argc, char* const argv[]) {
  CommandLine result;
  // These three hold the name of the first such option, for the message if the action turns out
  // not to fit. They are judged only after the loop, when the action is final.
  std::optional<std::string> simulationOnly;  // the first option given that needs --simulate
  std::optional<std::string> jobsGiven;       // --jobs, for --simulate or --bench
  std::optional<std::string> summaryOption;   // --json or --plot, for --simulate or --merge
  // Setting 0 rather than 1 makes glibc also reset its hidden scanning state, including the place
  // inside a group of short options.
  optind = 0;                                 // start afresh, whoever parsed before
  opterr = 0;                                 // the messages below replace getopt's own
  // --help and --version win over everything else given, once the whole line has been read.
  std::optional<CommandLine::Action> information;
  for (;;) {
    // The leading ':' in the short options makes a missing value come back as ':' instead of '?',
    // so the two errors can have different messages. Long names may be shortened as far as they
    // stay unique: "--vers" works as --version.
    const int c = getopt_long(argc, argv, ":hV", kLongOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      case 'h':
        // The first of the two wins: "--version --help" shows the version.
        if (!information) information = CommandLine::Action::Help;
        break;
      case 'V':
        if (!information) information = CommandLine::Action::Version;
        break;
      case kSeed: {
        const auto seed = parseSeed(optarg);
        if (!seed) {
          return failure("--seed wants a whole number from 0 to 18446744073709551615, not '" +
                         std::string(optarg) + "'");
        }
        result.seed = seed;
        break;
      }
      case kSound: {
        const std::string_view mode(optarg);
        if (mode == "auto") {
          result.terminal.sound = SoundMode::Auto;
        } else if (mode == "audio") {
          result.terminal.sound = SoundMode::Audio;
        } else if (mode == "bell") {
          result.terminal.sound = SoundMode::Bell;
        } else if (mode == "off") {
          result.terminal.sound = SoundMode::Off;
        } else {
          return failure("--sound wants auto, audio, bell or off, not '" + std::string(mode) + "'");
        }
        break;
      }
      case kSoundFile:
        if (*optarg == '\0') return failure("--sound-file wants the name of a file");
        result.terminal.soundFile = optarg;
        break;
      case kPauseUnit: {
        const auto ms = parseMilliseconds(optarg);
        if (!ms) {
          return failure("--pause-unit wants milliseconds from 0 to 60000, such as 0.5, not '" +
                         std::string(optarg) + "'");
        }
        result.terminal.pauseUnitMs = *ms;
        break;
      }
      case kNarrate:
        if (*optarg == '\0') return failure("--narrate wants the name of a file");
        result.narrateFile = optarg;
        break;
      case kDir: {
        struct stat info {};
        // stat follows symbolic links, so a link to a directory is accepted.
        if (::stat(optarg, &info) != 0 || !S_ISDIR(info.st_mode)) {
          return failure("--dir: '" + std::string(optarg) + "' is not a directory");
        }
        result.dir = optarg;
        break;
      }
      case kHost:
        if (!parseHost(optarg, result.host)) {
          return failure("--host wants [ADDRESS:]PORT, such as 8080 or 0.0.0.0:8080, not '" +
                         std::string(optarg) + "'");
        }
        break;
      case kHostLog:
        if (*optarg == '\0') return failure("--host-log wants the name of a file");
        result.host.log = optarg;
        break;
      case kJoin:
        result.joinUrl = optarg;
        break;
      case kSimulate: {
        const auto n = parseCount(optarg, 1, 1000000000);
        if (!n) {
          return failure("--simulate wants a number of games from 1 to 1000000000, not '" +
                         std::string(optarg) + "'");
        }
        // Each of the three commands checks for the other two, so a clash is found in either
        // order. Repeating --simulate is no clash; the last number counts.
        if (result.action == CommandLine::Action::Bench ||
            result.action == CommandLine::Action::Merge) {
          return failure("--simulate, --bench and --merge cannot go together");
        }
        result.action = CommandLine::Action::Simulate;
        result.simulation.games = *n;
        break;
      }
      // These are kept apart from the next group because a second command takes them too: --jobs
      // goes with --bench, --json and --plot go with --merge.
      case kJson:
      case kPlot:
      case kJobs:
        if (c == kJobs) {
          if (!jobsGiven) jobsGiven = optionName(c);
        } else if (!summaryOption) {
          summaryOption = optionName(c);
        }
        if (const std::string error = parseSimulationOption(c, optarg, result.simulation);
            !error.empty()) {
          return failure(error);
        }
        break;
      case kSeats:
      case kMaxTurns:
      case kOption:
      case kCheck:
      case kShard:
      case kCsv:
      case kFullScreens:
        if (!simulationOnly) simulationOnly = optionName(c);
        if (const std::string error = parseSimulationOption(c, optarg, result.simulation);
            !error.empty()) {
          return failure(error);
        }
        break;
      case kBench:
        if (result.action == CommandLine::Action::Simulate ||
            result.action == CommandLine::Action::Merge) {
          return failure("--simulate, --bench and --merge cannot go together");
        }
        result.action = CommandLine::Action::Bench;
        break;
      case kMerge:
        if (result.action == CommandLine::Action::Simulate ||
            result.action == CommandLine::Action::Bench) {
          return failure("--simulate, --bench and --merge cannot go together");
        }
        if (*optarg == '\0') return failure("--merge wants the names of JSON summaries");
        result.action = CommandLine::Action::Merge;
        // Repeating --merge adds another file instead of replacing the first.
        result.mergeFiles.emplace_back(optarg);
        break;
      case kAgainst:
        if (*optarg == '\0') return failure("--against wants the program to compare with");
        result.benchAgainst = optarg;
        break;
      case ':':
        // For a long option optopt holds the fourth field of its row, so optionName can give its
        // full name.
        return failure("option " + optionName(optopt) + " needs a value");
      default: {
        // For a long option optind has already moved past it, so this is the word that was
        // refused. For a short one inside a group such as "-xh" it may not have moved yet, which
        // is why that message uses optopt.
        const std::string given = argv[optind - 1];
        // A long option that takes no value, given one: "--help=3".
        if (optopt != 0 && given.starts_with("--") && given.find('=') != std::string::npos) {
          return failure("option " + optionName(optopt) + " takes no value");
        }
        // optopt is a character for an unknown short option and 0 for a long name that matches no
        // row or several, such as "--s".
        if (optopt != 0) return failure(std::string("unknown option '-") + char(optopt) + "'");
        return failure("unknown or ambiguous option '" + given + "'");
      }
    }
  }
  // --merge takes every file named after it.
  if (result.action == CommandLine::Action::Merge) {
    // The first file came as the value of --merge; the others are plain words that getopt_long has
    // left at the end. With "--merge a.json --json b.json" a.json is added in the loop above and
    // b.json here.
    for (; optind < argc; ++optind) result.mergeFiles.emplace_back(argv[optind]);
  }
  // After --merge nothing is left over at this point, so this concerns the other actions only.
  if (optind < argc) return failure("unexpected argument '" + std::string(argv[optind]) + "'");
  // A bad value or a stray word has already failed by now, even with --help. The checks of which
  // options go together come later, so "--help --host-log FILE" still shows the help.
  if (information) {
    CommandLine shown;
    shown.action = *information;
    return shown;
  }
  using enum CommandLine::Action;
  // The action is still Play only if none of --simulate, --bench and --merge was read. This has to
  // come before the checks below: they see Join and so refuse --seats, --jobs, --json and the like
  // beside --join.
  if (!result.joinUrl.empty()) {
    if (result.action != Play || result.host.on) {
      return failure(
          "--join plays another's game: it goes with none of --host, --simulate, "
          "--bench and --merge");
    }
    result.action = Join;
  }
  // --join has already excluded --host, so --host-log together with --join ends here as well.
  if (!result.host.log.empty() && !result.host.on)
    return failure("'--host-log' goes only with --host");
  if (result.host.on && result.action != Play) {
    return failure("--host goes with none of --simulate, --bench and --merge");
  }
  if (simulationOnly && result.action != Simulate) {
    return failure("'" + *simulationOnly + "' goes only with --simulate");
  }
  if (jobsGiven && result.action != Simulate && result.action != Bench) {
    return failure("'" + *jobsGiven + "' goes only with --simulate or --bench");
  }
  if (!result.benchAgainst.empty() && result.action != Bench) {
    return failure("'--against' goes only with --bench");
  }
  // By now the action is known to be Bench, where --jobs alone would be allowed; only the pair is
  // refused.
  if (!result.benchAgainst.empty() && jobsGiven) {
    return failure("--against compares one worker with one worker; it takes no --jobs");
  }
  if (summaryOption && result.action != Simulate && result.action != Merge) {
    return failure("'" + *summaryOption + "' goes only with --simulate or --merge");
  }
  return result;
}

// The text is a constant of the program, so callers must not free it. Nothing ties it to
// kLongOptions or to the limits in the parsers; a changed option has to be changed here too. The
// raw string ends at the first closing parenthesis followed by a double quote, so that pair must
// not appear in the text.
const char* helpText() {
  return R"(Usage: valdo [OPTION]...
Play Valdorin IV, the property-trading board game, in this terminal (80 x 25 or
larger). One to four players share the keyboard; the computer can play too.
The saved game VALDO.DAT and the high scores VALDO.SCR are kept in the current
directory, or in the one given with --dir.

Options:
  -h, --help           show this help and exit
  -V, --version        show the version and exit
      --seed N         seed the dice with N (0 to 18446744073709551615)
      --sound MODE     auto (the default): the sound card when one can be
                       opened, else the terminal bell; audio: the same, but
                       saying so when no sound card opens; bell: beeps ring
                       the terminal bell and tones are not heard; off: silent
      --sound-file FILE.wav
                       write every tone, with the silences between them, into
                       the WAV file FILE.wav instead of the sound card
      --pause-unit MS  length of one pause unit in milliseconds (default 0.5;
                       0 makes every pause empty)
      --dir DIR        keep the saved game and the high scores in DIR
      --narrate FILE   write the story of the game into FILE as it is told, one
                       line of text for each new line of the message area, each
                       question and each throw of the dice, for a speech
                       synthesizer or a braille display:
                       valdo --narrate >(espeak-ng)

Playing together over the network:
      --host [ADDRESS:]PORT
                       play here and let others join: serves the join page and
                       the game on PORT of ADDRESS (default 127.0.0.1; name
                       0.0.0.0 or another address to be reached from other
                       machines). Prints one link per seat and one to watch,
                       and keeps them in VALDO.NET beside the saved game
      --host-log FILE  log who joined and every connection or message refused
      --join URL       join a hosted game in this terminal with the link the
                       host gave (http://HOST:PORT/#seat=N&key=...)

Headless runs, no terminal needed:
      --simulate N     play N games between computer seats (PC1, PC2, ...) and
                       print a summary: how the games ended, turns per game,
                       wins per seat, and a bar chart of the landings per square
      --seats K        computer seats in each simulated game, 2 to 5 (default 4)
      --seed N         with --simulate: seeds the run (default: the clock; the
                       summary shows the seed used)
      --max-turns T    a game still running after T turns is decided by the
                       net worths (default 1000)
      --option I=TEXT  set game option I (1 to 27) to TEXT as on the options
                       screen before the first throw; may be given again
      --json           print the summary as one JSON document
      --check          check the rules of the game state after every turn
      --jobs N         play on N worker threads (default: every core); the
                       games and the summary are the same for any N
      --shard I/K      play only the games i with i mod K = I - 1 of the run,
                       to spread a run over K processes or machines; I counts
                       from 1, where job arrays count from 0 (contrib/ has job
                       scripts for Slurm, Kubernetes and GNU parallel)
      --csv FILE       write one line per game into FILE: its number, turns,
                       how it ended, the winner, every seat's net worth
      --plot FILE.svg  draw the landings per square and the wins per seat with
                       their 95% intervals into FILE.svg
      --full-screens   draw every page as a terminal would show it (slower; the
                       games are the same)
      --merge FILE...  combine the --json summaries of the shards of one run
                       into the summary of the whole run (takes --json, --plot)
      --bench          play a fixed, seeded set of games and print turns per
                       second with full screens and headless, and checksums of
                       the final states; with --jobs N, the speed on N workers
      --against OTHER  with --bench: run this program's bench and OTHER's (another
                       build of valdo) in turn, five times each, and print the
                       CPU time per turn of each and how many times as fast
                       this one is, pair by pair

Keys in the game:
  F1   next player              F6   un-mortgage (buy back)
  F2   buy houses and hotels    F7   board view
  F3   roll the dice            F8   the table and the last messages
  F4   mortgage or sell         F9   sound on or off
  F5   trade                    F10  end the game
                                Ctrl+F1  game options
  Terminals that keep F1, F10 or F11 for themselves: Alt+1 ... Alt+9 and Alt+0
  act as F1 ... F10, and Alt+O as Ctrl+F1.
  Ctrl+C leaves at once, without saving. Ctrl+Z suspends the game; fg brings
  it back.
  In a hosted game a key counts only for the seat the game waits on, from that
  seat's holder; the options and the end of the game are the host's. F12 at
  the host plays the awaited seat there while its holder is away.

Exit status: 0 when the players end the game, 1 after a fatal error (or a
simulated game that broke a rule), 2 for a bad command line, 128+N when ended
by signal N.
)";
}

}  // namespace valdo
