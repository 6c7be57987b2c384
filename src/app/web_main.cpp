// valdo in a web page. The page passes its address's settings as a command line
// (?seed=3&pause-unit=0&sound=off is --seed=3 --pause-unit=0 --sound=off); the saved game and
// the high-score table live in /valdo, which the page keeps in the browser's storage. The
// simulator and the report merger are not in the page (a player has no use for them and they
// would double its size); web_simulator_main.cpp builds them for node.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/common_actions.h"
#include "console/narration.h"
#include "core/game_state.h"
#include "core/tables.h"
#include "files/high_scores.h"
#include "files/saved_game_format.h"
#include "flow/program.h"
#include "platform/web/web_machine.h"

// clang-format off
EM_JS(void, valdo_web_ended, (int status), { if (Module.valdo) Module.valdo.ended(status); });
EM_JS(void, valdo_web_narrate, (const char* text),
      { if (Module.valdo) Module.valdo.narrate(UTF8ToString(text)); });
// clang-format on

// In the game's namespace, as the page's ASYNCIFY list knows the functions that can wait by it.
namespace valdo {
namespace {

constexpr const char* kFolder = "/valdo";

int play(const valdo::CommandLine& line) {
  if (!line.terminal.soundFile.empty() || line.dir != ".") {
    std::fputs("valdo: the page keeps its files in the browser; sound-file and dir do not apply\n",
               stderr);
    return 2;
  }
  valdo::WebOptions web;
  web.pauseUnitMs = line.terminal.pauseUnitMs;
  web.tones = line.terminal.sound != valdo::SoundMode::Off;
  web.beepsOnly = line.terminal.sound == valdo::SoundMode::Bell;
  valdo::ProgramOptions options;
  options.seed = line.seed;
  options.dir = kFolder;
  // The story of the game for the page's screen-reader region.
  options.feedListener =
      Narration([](const std::string& text) { valdo_web_narrate(text.c_str()); });
  try {
    valdo::WebMachine machine(web);
    valdo::Machine m = machine.machine();
    valdo::runProgram(m, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "valdo: %s\n", e.what());
    return 1;
  }
  return 0;
}

int run(int argc, char* argv[]) {
  using valdo::CommandLine;
  const CommandLine line = valdo::parseCommandLine(argc, argv);
  if (const auto status = answerPlainAction(line, VALDO_VERSION)) return *status;
  if (isSimulatorAction(line)) {
    std::fputs("valdo: the page plays the game; the simulator is the terminal edition's\n", stderr);
    return 2;
  }
  return play(line);
}

// Why the game would not take `bytes` as the file `name`, in its own words; empty when it would.
std::string uploadProblem(std::string_view name, std::string_view bytes) {
  if (name == valdo::kSavedGameFile) {
    if (bytes.size() > valdo::kSavedGameLimit) return "THE SAVED GAME IS DAMAGED";
    valdo::GameState scratch;
    const auto fault = valdo::readSavedGame(bytes, valdo::loadTables(), scratch);
    if (!fault) return {};
    return fault->kind == valdo::SavedGameFault::Kind::kShort
               ? "THE SAVED GAME IS INCOMPLETE"
               : "THE SAVED GAME IS DAMAGED AT LINE " + std::to_string(fault->line);
  }
  if (name == valdo::kHighScoreFile) {
    valdo::HighScoreTable table;
    valdo::clearHighScores(table);
    // The game keeps what comes before a broken entry; a file that is loaded to replace the
    // table must be whole.
    if (bytes.size() > valdo::kHighScoreLimit || !valdo::readHighScores(bytes, table))
      return "THE HIGH SCORES ARE DAMAGED";
    return {};
  }
  return "NOT A FILE OF THE GAME";
}

}  // namespace
}  // namespace valdo

// The page checks a file a player loads with the game's own readers before the file replaces
// anything: the most bytes the game reads of it, and what is wrong with it (written to `out`,
// at most `room` bytes with its NUL; an empty text when the game would take it).
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t valdo_web_file_limit(const char* name) {
  const std::string_view file(name);
  if (file == valdo::kSavedGameFile) return valdo::kSavedGameLimit;
  if (file == valdo::kHighScoreFile) return valdo::kHighScoreLimit;
  return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void valdo_web_check_file(const char* name, const char* bytes,
                                                          std::size_t size, char* out,
                                                          std::size_t room) {
  const std::string problem = valdo::uploadProblem(name, std::string_view(bytes, size));
  const std::size_t n = std::min(problem.size(), room - 1);
  std::memcpy(out, problem.data(), n);
  out[n] = '\0';
}

int main(int argc, char* argv[]) {
  const int status = valdo::run(argc, argv);
  std::fflush(stdout);
  std::fflush(stderr);
  valdo_web_ended(status);
  return status;
}
