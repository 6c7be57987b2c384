/*
 * Turns the program's arguments into a CommandLine by running getopt_long over one option table
 * and checking each value as it arrives. Parsing ends at the first help or version option or the
 * first bad value; otherwise leftover arguments are refused once the options are used up. The
 * helpers for numbers return nothing for bad text, and the switch turns that into an Error result
 * whose message quotes the text. The parser works on getopt's global state, so two calls must not
 * overlap.
 */
#include "platform/terminal/command_line.h"

#include <getopt.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace valdo {
namespace {

// Numbering from 1000 keeps these values clear of every character code, so the switch cannot
// confuse them with 'h', 'V' or getopt's ':' and '?'.
enum LongOnly { kSeed = 1000, kSound, kSoundFile, kPauseUnit, kDir };

// The null flag pointers make getopt_long return the last column. The all-zero row ends the table
// for getopt_long, and optionName has to skip it.
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"seed", required_argument, nullptr, kSeed},
    {"sound", required_argument, nullptr, kSound},
    {"sound-file", required_argument, nullptr, kSoundFile},
    {"pause-unit", required_argument, nullptr, kPauseUnit},
    {"dir", required_argument, nullptr, kDir},
    {nullptr, 0, nullptr, 0},
};

// Maps getopt's optopt back to what the user typed: 1002 gives "--sound-file". A value outside the
// table is taken as a short option's letter.
std::string optionName(int val) {
  for (const option& o : kOptions) {
    if (o.name != nullptr && o.val == val) return std::string("--") + o.name;
  }
  return std::string("-") + static_cast<char>(val);
}

// Stricter than the strto functions, which also take leading blanks and signs: strtoull would turn
// "-1" into 18446744073709551615.
bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<std::uint64_t> parseSeed(const char* text) {
  if (!allDigits(text)) return std::nullopt;
  // On overflow strtoull returns the largest value, itself a valid seed, so only errno tells them
  // apart; it must be cleared first because success leaves it untouched.
  errno = 0;
  const unsigned long long value = std::strtoull(text, nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return static_cast<std::uint64_t>(value);
}

// Milliseconds as a plain decimal: "0", "0.5", "2", ".25".
std::optional<double> parseMilliseconds(const char* text) {
  const std::string_view s(text);
  const auto dot = s.find('.');
  // Without a dot, find gives npos and this is the whole text. "1.2.3" leaves "2.3" as the
  // fraction and is refused, as are "." and forms strtod would accept, such as "1e3" or "inf".
  const std::string_view whole = s.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? "" : s.substr(dot + 1);
  if (!(whole.empty() || allDigits(whole)) || !(fraction.empty() || allDigits(fraction)) ||
      (whole.empty() && fraction.empty())) {
    return std::nullopt;
  }
  // A number too large for a double becomes infinity, which the limit below refuses too.
  const double value = std::strtod(text, nullptr);
  if (value > 60000) return std::nullopt;  // a minute per unit is surely a typing error
  return value;
}

// Starts from a fresh CommandLine, so options accepted before the error are dropped.
CommandLine failure(std::string message) {
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = "valdo: " + std::move(message) + " (see valdo --help)";
  return result;
}

}  // namespace

CommandLine parseCommandLine(int argc, char* const argv[]) {
  CommandLine result;
  optind = 0;  // start afresh, whoever parsed before
  opterr = 0;  // the messages below replace getopt's own
  for (;;) {
    // The leading ':' makes a missing value return ':' instead of '?'. Long names may be shortened
    // while unambiguous: "--se 5" sets the seed, but "--so" fits two options.
    const int c = getopt_long(argc, argv, ":hV", kOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      case 'h':
        result.action = CommandLine::Action::Help;
        return result;
      case 'V':
        result.action = CommandLine::Action::Version;
        return result;
      case kSeed: {
        const auto seed = parseSeed(optarg);
        if (!seed) {
          return failure("--seed wants a whole number from 0 to 18446744073709551615, not '" +
                         std::string(optarg) + "'");
        }
        // A repeated option overwrites the earlier value, so the last one counts.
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
        // "--sound-file=" reaches this point with an empty value, which getopt counts as given.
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
      case kDir: {
        struct stat info {};
        // stat follows symbolic links, so a link to a directory is accepted; a missing path or an
        // empty name fails here.
        if (::stat(optarg, &info) != 0 || !S_ISDIR(info.st_mode)) {
          return failure("--dir: '" + std::string(optarg) + "' is not a directory");
        }
        result.dir = optarg;
        break;
      }
      case ':':
        return failure("option " + optionName(optopt) + " needs a value");
      default:
        // An unknown short option leaves its letter in optopt. An unknown or ambiguous long name
        // leaves 0, so the text comes from the argument getopt has just passed.
        if (optopt != 0) return failure(std::string("unknown option '-") + char(optopt) + "'");
        return failure("unknown or ambiguous option '" + std::string(argv[optind - 1]) + "'");
    }
  }
  if (optind < argc) return failure("unexpected argument '" + std::string(argv[optind]) + "'");
  return result;
}

// Returns a string literal that the caller must not free. The options and seed range are written
// out by hand, so a change to the table or checks above needs one here.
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

Keys in the game:
  F1   next player              F6   un-mortgage (buy back)
  F2   buy houses and hotels    F7   board view
  F3   roll the dice            F9   sound on or off
  F4   mortgage or sell         F10  end the game
  F5   trade                    Ctrl+F1  game options
  Terminals that keep F1, F10 or F11 for themselves: Alt+1 ... Alt+9 and Alt+0
  act as F1 ... F10, and Alt+O as Ctrl+F1.
  Ctrl+C leaves at once, without saving. Ctrl+Z suspends the game; fg brings
  it back.

Exit status: 0 when the players end the game, 1 after a fatal error, 2 for a bad
command line, 128+N when ended by signal N.
)";
}

}  // namespace valdo
