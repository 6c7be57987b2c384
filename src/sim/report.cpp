/*
 * Turns the figures of a simulation into plain text, JSON, CSV and an SVG chart, and reads the
 * JSON back so that the parts of a split run can be merged. jsonSummary and readJsonSummary are
 * two ends of one format: a member renamed or reshaped in one must change in the other. Reading
 * takes the exact whole-number totals and checks them against each other; means, shares and
 * intervals are written for other readers and computed afresh from the totals. mergeSummaries
 * accepts only a complete set of parts of one run. Input that cannot be used ends in a
 * std::runtime_error from bad.
 */
#include "sim/report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/cp437.h"
#include "sim/limits.h"

namespace valdo::sim {
namespace {

// The longest bar in textSummary, for the square with the most landings; in eighths of a cell it
// is 320.
constexpr int kBarCells = 40;

// The values pass through C varargs, so each type must match its conversion exactly; hence the
// casts to unsigned long long for %llu and c_str() for %s. One call gives at most 255 characters,
// and snprintf drops what lies beyond.
std::string format(const char* picture, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, picture, values...);
  return buffer;
}

// The shortest text that reads back as the same double.
std::string jsonNumber(double value) {
  // JSON has no notation for infinity or NaN.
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
  // Tries 1, 2, 3 and more digits until the text reads back as the same value. 17 digits identify
  // any double, so the loop may end there without a test.
  for (; digits < 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  // Needed when the loop ran out: the buffer then still holds the 16-digit attempt.
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  const std::string scientific = buffer;
  // The decimal exponent sets how many decimals the plain form needs. 1234.5 is found with 5
  // digits as 1.2345e+03, so the exponent is 3 and 5 - 1 - 3 leaves one decimal: "1234.5", 6
  // characters against 10.
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  // A value such as 1e300 is cut at 63 characters here, but that is still longer than any
  // scientific form, so the cut text is not the one returned.
  std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, digits - 1 - exponent), value);
  const std::string plain = buffer;
  return plain.size() <= scientific.size() ? plain : scientific;
#endif
}

// Escapes only the double quote and the backslash. JSON also forbids bare control characters, so
// the text must hold none; optionTextProblem refuses them in option texts.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Lists the options that differ from their defaults as number=text, counted from 1. With options 3
// and 7 changed and ", " between them the result looks like "3=5, 7=N"; with none changed it is
// empty, which textSummary shows as "the defaults".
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

// Draws a bar of block characters with a resolution of an eighth of a cell. 20 eighths give two
// full blocks and, from index 20 % 8 = 4, a half block. A multiple of 8 adds the empty first
// entry. The argument must not be negative, since it selects the array element.
std::string bar(int eighths) {
  static constexpr const char* kPartial[8] = {"",       "\u258F", "\u258E", "\u258D",
                                              "\u258C", "\u258B", "\u258A", "\u2589"};
  std::string out;
  for (int i = 0; i < eighths / 8; ++i) out += "\u2588";
  out += kPartial[eighths % 8];
  return out;
}

// Builds the report for a person at the terminal: the run and its options, how the games ended,
// the wins with their intervals, and one bar per square. Shares come from the summary as fractions
// and are multiplied by 100 for printing.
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
  // The bars are scaled to the busiest square rather than to 100 %, because a share spread over
  // all squares would leave every bar very short.
  for (int sq = 1; sq <= kSquares; ++sq) highest = std::max(highest, summary.landingShare(sq));
  for (int sq = 1; sq <= kSquares; ++sq) {
    const double share = summary.landingShare(sq);
    // The busiest square gets 40 * 8 = 320 eighths, one with half its landings 160, which is 20
    // full cells. With no landings at all the highest share is 0, and the test avoids dividing by
    // it.
    const int eighths =
        highest > 0 ? static_cast<int>(std::lround(share / highest * kBarCells * 8)) : 0;
    std::string name = utf8FromCp437(tables.squares[sq].name);
    // Fills a short name with blanks up to 22 bytes; the maximum keeps resize from cutting a
    // longer one.
    name.resize(std::max<std::size_t>(name.size(), 22), ' ');
    out += format("%3d %s %5.2f%% ", sq, name.c_str(), 100 * share) + bar(eighths) + "\n";
  }
  return out;
}

// Writes the summary as one JSON object, by hand, so the order of members and the spacing stay
// fixed. The totals readJsonSummary needs are whole numbers and lose nothing; the figures derived
// from them go through jsonNumber.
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
    // Only changed options are written; the reader fills in the others from the default table.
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
  out += "  \"landings\": [";
  for (int sq = 1; sq <= kSquares; ++sq) {
    out += (sq > 1 ? ", " : "") + std::to_string(summary.landings(sq));
  }
  out += "],\n";
  out += "  \"winning_net_worth_total\": " + std::to_string(summary.winningNetWorthSum()) + ",\n";
  out += "  \"turn_histogram\": [";
  first = true;
  // One pair per distinct length of game: [[12, 3], [15, 1]] says that three games took 12 turns
  // and one took 15. Medians and percentiles of merged runs can be computed from these pairs,
  // which the printed median alone would not allow.
  for (const auto& [turns, count] : summary.turnCounts()) {
    out += (first ? "[" : ", [") + std::to_string(turns) + ", " + std::to_string(count) + "]";
    first = false;
  }
  out += "],\n";
  // A run stopped before its end says how many games it was to have, split or not, so that
  // --merge refuses it rather than take it for a whole run of fewer games.
  if (run.shard.count > 1 || summary.games() != gamesInShard(settings.games, run.shard)) {
    out += "  \"shard\": {\"part\": " + std::to_string(run.shard.part) +
           ", \"of\": " + std::to_string(run.shard.count) +
           ", \"run_games\": " + std::to_string(settings.games) + "},\n";
  }
  // Written as text, because many JSON readers hold numbers as doubles and would round a 64-bit
  // value. The leading zeros stay, as readJsonSummary insists on 16 digits.
  out += "  \"checksum\": " +
         jsonString(format("%016llx", static_cast<unsigned long long>(summary.checksum()))) +
         "\n}\n";
  return out;
}

namespace {

using Json = nlohmann::json;

// The single way out for refused input. [[noreturn]] lets the callers carry on after a check
// without a return value of their own.
[[noreturn]] void bad(const std::string& what) {
  throw std::runtime_error(what);
}

// The reference points into the parsed document and is valid only as long as that document lives.
const Json& member(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) bad(std::string("has no \"") + key + "\"");
  return object.at(key);
}

// A whole number from `low` to `high`.
long long wholeNumber(const Json& value, const char* key, long long low, long long high) {
  // Signed and unsigned whole numbers both pass this test; 3.0 is stored as a floating-point
  // number and is refused.
  if (!value.is_number_integer()) bad(std::string("\"") + key + "\" is not a whole number");
  // An unsigned number beyond the signed range would come back negative.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::max(high, 0LL))) {
    // The comparison above uses at least 0 as its limit, since a negative `high` cast to unsigned
    // would become a huge one.
    bad(std::string("\"") + key + "\" is out of range");
  }
  const long long n = value.get<long long>();
  if (n < low || n > high) bad(std::string("\"") + key + "\" is out of range");
  return n;
}
long long wholeMember(const Json& object, const char* key, long long low, long long high) {
  return wholeNumber(member(object, key), key, low, high);
}

// The upper limit for counts that no smaller figure bounds; its negative is the lower limit for
// the net worth total, which can be below zero.
constexpr long long kMaxCount = 1LL << 62;

// A `size` of 0 accepts an array of any length, as the turn histogram needs.
const Json& arrayMember(const Json& object, const char* key, std::size_t size) {
  const Json& a = member(object, key);
  if (!a.is_array() || (size != 0 && a.size() != size)) {
    bad(std::string("\"") + key + "\" is not an array of " + std::to_string(size));
  }
  return a;
}

}  // namespace

// Rebuilds a run and its totals from the text jsonSummary writes. The order matters: games, seats
// and max_turns are read first because they limit the later values, such as the length of "wins"
// or the largest turn count in the histogram. Any missing, ill-typed or out-of-range member
// throws, so a caller never receives a half-filled result.
ReadSummary readJsonSummary(const std::string& text, const Tables& tables) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception&) {
    // Not only bad syntax: a number beyond what a double holds (1e400) is refused too.
    bad("is not a JSON summary of a run");
  }
  if (!doc.is_object()) bad("is not a JSON summary of a run");

  ReadSummary read;
  RunDescription& run = read.run;
  SimulationSettings& settings = run.settings;
  const long games = static_cast<long>(wholeMember(doc, "games", 0, kMaxCount));
  settings.seats = static_cast<int>(wholeMember(doc, "seats", kMinSeats, kMaxSeats));
  const Json& seed = member(doc, "seed");
  // A seed may use all 64 unsigned bits, more than wholeNumber can return, so it is checked here:
  // any unsigned value passes, a signed one only from 0 up.
  if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<long long>() >= 0)) {
    bad("\"seed\" is not a whole number");
  }
  settings.seed = seed.get<std::uint64_t>();
  settings.maxTurns = static_cast<long>(wholeMember(doc, "max_turns", 1, kMaxCount));

  run.defaults = tables.optionDefaults;
  // Starting from the defaults makes the option table complete, so that mergeSummaries can compare
  // two runs table against table.
  run.options = tables.optionDefaults;
  const Json& options = member(doc, "options");
  if (!options.is_object()) bad("\"options\" is not an object");
  for (const auto& [key, value] : options.items()) {
    int index = 0;
    // from_chars stops at the first character that is no digit, so the end must be compared too:
    // "3x" would otherwise pass as option 3.
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (ec != std::errc{} || end != key.data() + key.size() || index < 1 || index > kOptions ||
        !value.is_string() || !optionTextProblem(value.get<std::string>()).empty()) {
      bad("\"options\" has a bad option \"" + key + "\"");
    }
    // The full table serves the reports and the comparison between runs; the settings list only
    // the options the summary names.
    run.options[index] = value.get<std::string>();
    settings.options.emplace_back(index, value.get<std::string>());
  }

  // Without "shard" the summary covers its whole run. With it, "games" counts this part alone and
  // "run_games" the run: a part may have 250 games of 1000.
  settings.games = games;
  if (doc.contains("shard")) {
    const Json& shard = doc.at("shard");
    run.shard.count = static_cast<long>(wholeMember(shard, "of", 1, kMaxCount));
    // The part is bounded by the number of parts just read; mergeSummaries relies on this when it
    // counts the parts.
    run.shard.part = static_cast<long>(wholeMember(shard, "part", 1, run.shard.count));
    settings.games = static_cast<long>(wholeMember(shard, "run_games", 0, kMaxCount));
  }

  Summary::Figures f;
  f.games = games;
  const Json& ended = member(doc, "ended");
  f.endedByRules = static_cast<long>(wholeMember(ended, "bankruptcy", 0, games));
  f.endedByTurnLimit = static_cast<long>(wholeMember(ended, "turn_limit", 0, games));
  // Each game ends in exactly one of the two ways, so the two counts must make up all the games.
  if (f.endedByRules + f.endedByTurnLimit != games) bad("\"ended\" does not add up to the games");
  f.answered = static_cast<long>(wholeMember(doc, "questions_answered_n", 0, kMaxCount));
  f.winningNetWorthSum = wholeMember(doc, "winning_net_worth_total", -kMaxCount, kMaxCount);
  const Json& wins = arrayMember(doc, "wins", static_cast<std::size_t>(settings.seats));
  for (int p = 1; p <= settings.seats; ++p)
    f.wins[p] = static_cast<long>(wholeNumber(wins[p - 1], "wins", 0, games));
  const Json& landings = arrayMember(doc, "landings", kSquares);
  for (int sq = 1; sq <= kSquares; ++sq) {
    f.landings[sq] = static_cast<long>(wholeNumber(landings[sq - 1], "landings", 0, kMaxCount));
  }
  long counted = 0;
  for (const Json& entry : arrayMember(doc, "turn_histogram", 0)) {
    if (!entry.is_array() || entry.size() != 2) bad("\"turn_histogram\" has a bad entry");
    const long turns =
        static_cast<long>(wholeNumber(entry[0], "turn_histogram", 0, settings.maxTurns));
    const long count = static_cast<long>(wholeNumber(entry[1], "turn_histogram", 1, games));
    // emplace leaves an existing entry alone and reports false, which exposes a repeated length of
    // game instead of silently dropping its count.
    if (!f.turnCounts.emplace(turns, count).second)
      bad("\"turn_histogram\" has a turn count twice");
    counted += count;
  }
  // Each game has one length, so the pairs [12, 3] and [15, 1] fit only a summary of 4 games.
  if (counted != games) bad("\"turn_histogram\" does not add up to the games");
  const Json& checksum = member(doc, "checksum");
  // A checksum that is not a string becomes an empty text and fails the length test below.
  const std::string hex = checksum.is_string() ? checksum.get<std::string>() : "";
  const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), f.checksum, 16);
  // 16 digits are exactly 64 bits, so the value cannot overflow. The end test refuses texts such
  // as "0x" with 14 digits, where from_chars stops after the 0.
  if (hex.size() != 16 || ec != std::errc{} || end != hex.data() + hex.size()) {
    bad("\"checksum\" is not 16 hexadecimal digits");
  }
  read.summary = Summary::fromFigures(settings.seats, f);
  return read;
}

// Adds up the parts of one run, in any order. The first part sets the seats, seed, turn limit,
// options, size and number of shards that the others must share; then no part may be repeated,
// incomplete or absent.
ReadSummary mergeSummaries(const std::vector<ReadSummary>& parts) {
  if (parts.empty()) bad("nothing to merge");
  const RunDescription& first = parts.front().run;
  ReadSummary merged;
  merged.run = first;
  // The result stands for the whole run, so it must not keep the first part's shard.
  merged.run.shard = Shard{};
  merged.summary = Summary(first.settings.seats);
  std::set<long> seen;
  for (const ReadSummary& part : parts) {
    const RunDescription& run = part.run;
    if (run.settings.seats != first.settings.seats || run.settings.seed != first.settings.seed ||
        run.settings.maxTurns != first.settings.maxTurns || run.options != first.options ||
        run.settings.games != first.settings.games || run.shard.count != first.shard.count) {
      bad("the summaries are not of the same run (games, seats, seed, turns, options, shards)");
    }
    // The set serves twice: a failed insertion reveals a repeated part here, and its size shows
    // after the loop whether a part is absent.
    if (!seen.insert(run.shard.part).second) {
      bad("shard " + std::to_string(run.shard.part) + " is given twice");
    }
    // A part that was stopped early has fewer games than its share of the run, and adding it would
    // pass off a shorter run as a full one.
    if (part.summary.games() != gamesInShard(run.settings.games, run.shard)) {
      bad((run.shard.count == 1 ? std::string("the run")
                                : "shard " + std::to_string(run.shard.part)) +
          " has " + std::to_string(part.summary.games()) + " of its " +
          std::to_string(gamesInShard(run.settings.games, run.shard)) + " games (was it stopped?)");
    }
    try {
      merged.summary.merge(part.summary);
    } catch (const std::overflow_error&) {
      bad("the summaries add up to totals too large to hold");
    }
  }
  // The parts are distinct and lie between 1 and the count, so an equal size means that none is
  // absent. With parts 1, 2 and 4 of 4 the size is 3, and the search names shard 3, the lowest
  // gap.
  if (static_cast<long>(seen.size()) != first.shard.count) {
    for (long k = 1; k <= first.shard.count; ++k) {
      if (!seen.contains(k)) {
        bad("shard " + std::to_string(k) + " of " + std::to_string(first.shard.count) +
            " is missing");
      }
    }
  }
  return merged;
}

// The columns must stay in step with csvLine, and both need the same `seats`: one net worth column
// per seat follows the four fixed ones.
std::string csvHeading(int seats) {
  std::string out = "game,turns,end,winner";
  for (int p = 1; p <= seats; ++p) out += ",net_worth_pc" + std::to_string(p);
  return out + "\n";
}

std::string csvLine(const GameResult& game, int seats) {
  // Games are numbered from 0 inside the program and from 1 in the table.
  std::string out = std::to_string(game.index + 1) + "," + std::to_string(game.turns) + "," +
                    (game.end == GameEnd::turnLimit ? "turn_limit" : "bankruptcy") + "," +
                    std::to_string(game.winner);
  for (int p = 1; p <= seats; ++p) out += "," + std::to_string(game.netWorths[p]);
  return out + "\n";
}

namespace {

// Each character is replaced once, in a single pass, so the ampersand of an inserted entity is not
// escaped again. The single quote stays, which suits element text and attributes in double quotes.
std::string xmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// Draws both charts in one coordinate system, where y grows downward: a bar of height h starts at
// bottom - h, with the bottom at 60 + 300 = 360.
std::string svgPlot(const Summary& summary, const RunDescription& run, const Tables& tables) {
  // Two charts side by side: the landings (40 bars) and the wins (a bar and its interval).
  constexpr int kHeight = 420, kTop = 60, kPlot = 300;
  constexpr int kLandLeft = 50, kLandBar = 16, kLandStep = 18;
  // The second chart starts after the room for all squares and a gap: 50 + 40 * 18 + 60 = 830.
  constexpr int kWinLeft = kLandLeft + kSquares * kLandStep + 60, kWinBar = 30, kWinStep = 42;
  // Room is kept for the largest number of seats, so the picture has the same width for every run.
  constexpr int kWidth = kWinLeft + kMaxSeats * kWinStep + 30;
  const int bottom = kTop + kPlot;
  std::string out;
  out += format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
      "viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"11\">\n",
      kWidth, kHeight, kWidth, kHeight);
  // Appended without format, where the percent signs would have to be doubled.
  out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  out += format(
      "<text x=\"%d\" y=\"22\" font-size=\"15\">%ld simulated games of %d computer seats, "
      "seed %llu</text>\n",
      kLandLeft, summary.games(), summary.seats(),
      static_cast<unsigned long long>(run.settings.seed));

  double highest = 0;
  for (int sq = 1; sq <= kSquares; ++sq) highest = std::max(highest, summary.landingShare(sq));
  // The highest share fills the 300 units of the plot. If it is 0.05, the scale is 6000, and a
  // share of 0.025 gives a bar 150 high starting at y = 210. Without landings the scale is 0 and
  // the bars are flat.
  const double scale = highest > 0 ? kPlot / highest : 0;
  out += format("<text x=\"%d\" y=\"%d\">Landings per square (share of all landings)</text>\n",
                kLandLeft, kTop - 10);
  out += "<g class=\"landings\" fill=\"steelblue\">\n";
  for (int sq = 1; sq <= kSquares; ++sq) {
    const double share = summary.landingShare(sq);
    const double h = share * scale;
    // Converted to UTF-8 first and escaped afterwards, because the name goes into a title element.
    const std::string name = xmlText(utf8FromCp437(tables.squares[sq].name));
    out += format(
        "<rect class=\"landing\" x=\"%d\" y=\"%.2f\" width=\"%d\" height=\"%.2f\">"
        "<title>%d %s: %.2f%%</title></rect>\n",
        kLandLeft + (sq - 1) * kLandStep, bottom - h, kLandBar, h, sq, name.c_str(), 100 * share);
  }
  out += "</g>\n";
  // The first step is 4 and the later ones 5, which labels the squares 1, 5, 10, 15 and so on.
  for (int sq = 1; sq <= kSquares; sq += (sq == 1 ? 4 : 5)) {
    out += format("<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n",
                  kLandLeft + (sq - 1) * kLandStep + kLandBar / 2, bottom + 15, sq);
  }
  // The top of this axis is the highest share, not 100 %, so its value has to be printed.
  out += format("<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%.1f%%</text>\n", kLandLeft - 4,
                kTop + 4, 100 * highest);
  out += format("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n", kLandLeft - 2,
                bottom, kLandLeft + kSquares * kLandStep, bottom);

  // The wins: shares from 0 to 100 %, with the 95 % interval as a line with end ticks.
  const double winScale = kPlot;
  out +=
      format("<text x=\"%d\" y=\"%d\">Wins per seat, 95%% interval</text>\n", kWinLeft, kTop - 10);
  out += "<g class=\"wins\">\n";
  for (int p = 1; p <= summary.seats(); ++p) {
    const double share = summary.winShare(p);
    const Interval ci = summary.winInterval(p);
    const int x = kWinLeft + (p - 1) * kWinStep;
    const double mid = x + kWinBar / 2.0;
    out += format(
        "<rect class=\"win\" x=\"%d\" y=\"%.2f\" width=\"%d\" height=\"%.2f\" "
        "fill=\"darkorange\"><title>PC%d: %ld wins, %.1f%% (%.1f%% to %.1f%%)</title></rect>\n",
        x, bottom - share * winScale, kWinBar, share * winScale, p, summary.wins(p), 100 * share,
        100 * ci.low, 100 * ci.high);
    // The low end of the interval has the larger y, since y grows downward.
    const double yLow = bottom - ci.low * winScale;
    const double yHigh = bottom - ci.high * winScale;
    // Three strokes in one path: the upright line from the low to the high end, then a tick 12
    // units wide across each end.
    out += format(
        "<path class=\"interval\" d=\"M%.2f %.2fV%.2fM%.2f %.2fH%.2fM%.2f %.2fH%.2f\" "
        "stroke=\"black\" fill=\"none\"/>\n",
        mid, yLow, yHigh, mid - 6, yLow, mid + 6, mid - 6, yHigh, mid + 6);
    out += format("<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">PC%d</text>\n", mid,
                  bottom + 15, p);
  }
  out += "</g>\n";
  // The base line ends with the seats that played, though the picture has room for more.
  out += format("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n", kWinLeft - 2,
                bottom, kWinLeft + summary.seats() * kWinStep, bottom);
  out +=
      format("<text x=\"%d\" y=\"%d\" text-anchor=\"end\">100%%</text>\n", kWinLeft - 4, kTop + 4);
  out += "</svg>\n";
  return out;
}

}  // namespace valdo::sim
