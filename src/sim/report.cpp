#include "sim/report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/cp437.h"

namespace valdo::sim {
namespace {

constexpr int kBarCells = 40;

std::string format(const char* picture, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, picture, values...);
  return buffer;
}

// The shortest text that reads back as the same double.
std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[64];
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : "null";
#else
  // A standard library without to_chars for doubles (the browser build's): the same text,
  // the fewest significant digits that read back as the same double, written plainly or
  // with an exponent, whichever is shorter (plainly on a tie).
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  const std::string scientific = buffer;
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, digits - 1 - exponent), value);
  const std::string plain = buffer;
  return plain.size() <= scientific.size() ? plain : scientific;
#endif
}

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string changedOptions(const RunDescription& run, const char* separator) {
  std::string out;
  for (int i = 1; i <= kOptions; ++i) {
    if (run.options[i] == run.defaults[i]) continue;
    if (!out.empty()) out += separator;
    out += std::to_string(i) + "=" + run.options[i];
  }
  return out;
}

}  // namespace

std::string bar(int eighths) {
  static constexpr const char* kPartial[8] = {"",       "\u258F", "\u258E", "\u258D",
                                              "\u258C", "\u258B", "\u258A", "\u2589"};
  std::string out;
  for (int i = 0; i < eighths / 8; ++i) out += "\u2588";
  out += kPartial[eighths % 8];
  return out;
}

std::string textSummary(const Summary& summary, const RunDescription& run, const Tables& tables) {
  const SimulationSettings& settings = run.settings;
  std::string out;
  out += format("%ld simulated games of %d computer seats, seed %llu, at most %ld turns each\n",
                summary.games(), summary.seats(), static_cast<unsigned long long>(settings.seed),
                settings.maxTurns);
  const std::string changed = changedOptions(run, ", ");
  out += "Options: " + (changed.empty() ? std::string("the defaults") : changed) + "\n\n";

  out += format("Ended by the rules   %8ld  (bankruptcy: a single seat left, or a debt unpaid)\n",
                summary.endedByRules());
  out += format("Ended at turn limit  %8ld  (the highest net worth won)\n",
                summary.endedByTurnLimit());
  out += format("Turns per game       mean %.1f, median %.1f, 90th percentile %ld\n",
                summary.meanTurns(), summary.medianTurns(), summary.p90Turns());
  out += format("Questions answered N %8ld  (put to a human; nobody sits at the table)\n\n",
                summary.answered());

  out += "Wins          share   95% confidence interval\n";
  for (int p = 1; p <= summary.seats(); ++p) {
    const Interval ci = summary.winInterval(p);
    out += format("  PC%d %8ld  %5.1f%%   %5.1f%% to %5.1f%%\n", p, summary.wins(p),
                  100 * summary.winShare(p), 100 * ci.low, 100 * ci.high);
  }
  out += format("Mean winning net worth  $%.0f\n\n", summary.meanWinningNetWorth());

  out += "Landings per square (share of all landings)\n";
  double highest = 0;
  for (int sq = 1; sq <= kSquares; ++sq) highest = std::max(highest, summary.landingShare(sq));
  for (int sq = 1; sq <= kSquares; ++sq) {
    const double share = summary.landingShare(sq);
    const int eighths =
        highest > 0 ? static_cast<int>(std::lround(share / highest * kBarCells * 8)) : 0;
    std::string name = utf8FromCp437(tables.squares[sq].name);
    name.resize(std::max<std::size_t>(name.size(), 22), ' ');
    out += format("%3d %s %5.2f%% ", sq, name.c_str(), 100 * share) + bar(eighths) + "\n";
  }
  return out;
}

std::string jsonSummary(const Summary& summary, const RunDescription& run) {
  const SimulationSettings& settings = run.settings;
  std::string out = "{\n";
  out += "  \"games\": " + std::to_string(summary.games()) + ",\n";
  out += "  \"seats\": " + std::to_string(summary.seats()) + ",\n";
  out += "  \"seed\": " + std::to_string(settings.seed) + ",\n";
  out += "  \"max_turns\": " + std::to_string(settings.maxTurns) + ",\n";
  out += "  \"options\": {";
  bool first = true;
  for (int i = 1; i <= kOptions; ++i) {
    if (run.options[i] == run.defaults[i]) continue;
    out += (first ? "" : ", ") + jsonString(std::to_string(i)) + ": " + jsonString(run.options[i]);
    first = false;
  }
  out += "},\n";
  out += "  \"ended\": {\"bankruptcy\": " + std::to_string(summary.endedByRules()) +
         ", \"turn_limit\": " + std::to_string(summary.endedByTurnLimit()) + "},\n";
  out += "  \"turns\": {\"mean\": " + jsonNumber(summary.meanTurns()) +
         ", \"median\": " + jsonNumber(summary.medianTurns()) +
         ", \"p90\": " + std::to_string(summary.p90Turns()) +
         ", \"total\": " + std::to_string(summary.turns()) + "},\n";
  out += "  \"wins\": [";
  for (int p = 1; p <= summary.seats(); ++p) {
    out += (p > 1 ? ", " : "") + std::to_string(summary.wins(p));
  }
  out += "],\n  \"wins_ci95\": [";
  for (int p = 1; p <= summary.seats(); ++p) {
    const Interval ci = summary.winInterval(p);
    out += (p > 1 ? ", [" : "[") + jsonNumber(ci.low) + ", " + jsonNumber(ci.high) + "]";
  }
  out += "],\n";
  out += "  \"mean_winning_net_worth\": " + jsonNumber(summary.meanWinningNetWorth()) + ",\n";
  out += "  \"questions_answered_n\": " + std::to_string(summary.answered()) + ",\n";
  out += "  \"landing_share\": [";
  for (int sq = 1; sq <= kSquares; ++sq) {
    out += (sq > 1 ? ", " : "") + jsonNumber(summary.landingShare(sq));
  }
  out += "],\n";
  out += "  \"checksum\": " +
         jsonString(format("%016llx", static_cast<unsigned long long>(summary.checksum()))) +
         "\n}\n";
  return out;
}

}  // namespace valdo::sim
