// The figures of a run and the two ways of showing them.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tables.h"
#include "sim/report.h"
#include "sim/statistics.h"

namespace valdo::sim {
namespace {

// Feeds made-up games into summaries and checks the figures, the JSON and text documents, reading
// a document back, and merging. The games come from one helper that fixes the landings by a simple
// rule, so the expected shares can be worked out by hand. A second helper supplies the run's
// description, which both documents need beside the summary. Figures that come from a division are
// mostly compared within a tolerance, while documents and merged results must match exactly.
GameResult game(long turns, int winner, int worth, GameEnd end = GameEnd::turnLimit) {
  GameResult r;
  r.turns = turns;
  r.winner = winner;
  r.winningNetWorth = worth;
  r.end = end;
  r.landings[10] = 2;
  // The remainder plus 1 stays within squares 1 to 40: 100 turns give square 21, 1000 turns give
  // square 1. With the two landings on square 10, each game has three.
  r.landings[turns % 40 + 1] += 1;
  return r;
}

TEST(Summary, TurnsWinsAndWorths) {
  Summary s(3);
  // The turns are not in rising order, so the median and the percentile are right only if the
  // summary orders them itself.
  const long turns[] = {10, 40, 20, 30, 50, 60, 70, 80, 90, 1000};
  for (int i = 0; i < 10; ++i) {
    s.add(
        game(turns[i], i < 6 ? 1 : 3, 100 * (i + 1), i == 9 ? GameEnd::turnLimit : GameEnd::rules));
  }
  EXPECT_EQ(s.games(), 10);
  EXPECT_EQ(s.endedByRules(), 9);
  EXPECT_EQ(s.endedByTurnLimit(), 1);
  EXPECT_DOUBLE_EQ(s.meanTurns(), 145.0);
  EXPECT_DOUBLE_EQ(s.medianTurns(), 55.0);  // between 50 and 60
  EXPECT_EQ(s.p90Turns(), 90);              // the 9th of 10
  EXPECT_EQ(s.wins(1), 6);
  EXPECT_EQ(s.wins(2), 0);
  EXPECT_EQ(s.wins(3), 4);
  EXPECT_DOUBLE_EQ(s.meanWinningNetWorth(), 550.0);

  // The 95 % Wilson interval of 6 in 10: 0.3127 to 0.8318.
  const Interval ci = s.winInterval(1);
  EXPECT_NEAR(ci.low, 0.3127, 1e-4);
  EXPECT_NEAR(ci.high, 0.8318, 1e-4);
  EXPECT_NEAR(s.winInterval(2).low, 0.0, 1e-12);
  // With no win in 10 games the upper end is z² / (n + z²), that is 3.84 / 13.84 = 0.2775: a seat
  // that never won still has an interval with some width.
  EXPECT_NEAR(s.winInterval(2).high, 0.2775, 1e-4);

  double shares = 0;
  for (int sq = 1; sq <= kSquares; ++sq) shares += s.landingShare(sq);
  EXPECT_NEAR(shares, 1.0, 1e-12);
  // Two landings on square 10 in each of ten games make 20 of 30; none of these turn counts puts
  // the third landing there too.
  EXPECT_NEAR(s.landingShare(10), 20.0 / 30.0, 1e-12);
}

TEST(Summary, OddCountsAndOneGame) {
  Summary s(2);
  s.add(game(7, 2, 900));
  EXPECT_DOUBLE_EQ(s.medianTurns(), 7);
  EXPECT_EQ(s.p90Turns(), 7);
  s.add(game(3, 1, 100));
  s.add(game(5, 1, 200));
  EXPECT_DOUBLE_EQ(s.medianTurns(), 5);
  // Nine tenths of 3 games is 2.7, rounded up to the 3rd in order: 3, 5, 7.
  EXPECT_EQ(s.p90Turns(), 7);
}

TEST(Summary, BarsAreDrawnInEighthsOfACell) {
  EXPECT_EQ(bar(0), "");
  EXPECT_EQ(bar(1), "\u258F");
  EXPECT_EQ(bar(8), "\u2588");
  // 20 eighths are two full cells and four eighths, a half block.
  EXPECT_EQ(bar(20), "\u2588\u2588\u258C");
}

RunDescription description(int seats) {
  RunDescription run;
  run.settings.seats = seats;
  run.settings.seed = 5;
  run.defaults = loadTables().optionDefaults;
  run.options = run.defaults;
  // The one option that differs from the defaults, and so the only one the documents below list.
  run.options[2] = "3000";
  return run;
}

// The numbers of a JSON array, as text between its brackets.
std::vector<double> jsonArray(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\": [");
  if (at == std::string::npos) return {};
  const auto open = json.find('[', at);
  const auto close = json.find(']', open);
  std::string inside = json.substr(open + 1, close - open - 1);
  // Reading numbers from a stream skips blanks but stops at a comma, so commas become blanks
  // first.
  for (char& c : inside) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(inside);
  std::vector<double> out;
  for (double v; in >> v;) out.push_back(v);
  return out;
}

TEST(Summary, TheJsonDocumentHasEveryKey) {
  Summary s(4);
  s.add(game(100, 2, 4000, GameEnd::rules));
  s.add(game(1000, 4, 6000));
  const std::string json = jsonSummary(s, description(4));
  for (const char* key :
       {"\"games\": 2", "\"ended\": {\"bankruptcy\": 1, \"turn_limit\": 1}",
        "\"turns\": {\"mean\": 550, \"median\": 550, \"p90\": 1000", "\"wins\": [0, 1, 0, 1]",
        "\"mean_winning_net_worth\": 5000", "\"options\": {\"2\": \"3000\"}", "\"seed\": 5"}) {
    EXPECT_NE(json.find(key), std::string::npos) << key << "\n" << json;
  }
  const std::vector<double> shares = jsonArray(json, "landing_share");
  ASSERT_EQ(shares.size(), 40u);
  double sum = 0;
  for (double v : shares) sum += v;
  EXPECT_NEAR(sum, 1.0, 1e-9);
  EXPECT_NEAR(shares[9], 4.0 / 6.0, 1e-9);  // square 10, the jail
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

TEST(Summary, TheTextHasABarForEverySquare) {
  Summary s(2);
  // A single game lands twice on square 10 and once on square 21, hence the 66.67 % below.
  s.add(game(100, 1, 4000));
  const std::string text = textSummary(s, description(2), loadTables());
  EXPECT_NE(text.find("Options: 2=3000"), std::string::npos) << text;
  EXPECT_NE(text.find("PC1        1  100.0%"), std::string::npos) << text;
  // The jail has the most landings and the longest bar, 40 cells.
  EXPECT_NE(text.find(" 10 IN JAIL                66.67% " + bar(320) + "\n"), std::string::npos)
      << text;
  int squares = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The first percent sign of a square's line stands at byte 32. The bar comes after it, so its
    // multi-byte characters do not shift that position; a seat's line has its percent sign
    // elsewhere.
    if (line.size() > 30 && line.find('%') == 32) ++squares;
  }
  EXPECT_EQ(squares, 40) << text;
}

// What merging needs is in the document: read back, it gives the same document, and every
// figure of the text; a document that does not add up is refused with a reason.
TEST(Summary, TheJsonDocumentReadsBackWhole) {
  Summary s(4);
  const long turns[] = {100, 1000, 37, 100, 52};
  for (int i = 0; i < 5; ++i) {
    // The first game gets a worth of -500, so a negative sum has to survive the trip too. Two
    // games take 100 turns, which makes the entry [100, 2] changed below.
    GameResult g =
        game(turns[i], i % 4 + 1, 1000 * i - 500, i == 1 ? GameEnd::turnLimit : GameEnd::rules);
    g.index = i;
    g.checksum = 0xABCDEF0123456789ULL + static_cast<std::uint64_t>(i);
    s.add(g);
  }
  RunDescription run = description(4);
  // The whole run's 14 games differ from the 5 in this summary, so the document must keep the two
  // numbers apart.
  run.settings.games = 14;
  run.shard = Shard{3, 3};
  const std::string json = jsonSummary(s, run);
  const Tables& tables = loadTables();
  const ReadSummary read = readJsonSummary(json, tables);
  EXPECT_EQ(read.run.settings.games, 14);
  EXPECT_EQ(read.run.shard.part, 3);
  EXPECT_EQ(read.run.shard.count, 3);
  EXPECT_EQ(read.run.options, run.options);
  EXPECT_EQ(jsonSummary(read.summary, read.run), json);
  EXPECT_EQ(textSummary(read.summary, read.run, tables), textSummary(s, run, tables));
  EXPECT_EQ(read.summary.medianTurns(), 100);
  EXPECT_EQ(read.summary.checksum(), s.checksum());

  // Works on a copy and expects the text to be there: a change in the document's layout fails the
  // test here instead of leaving a case that alters nothing.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bad = json;
    const auto at = bad.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return bad.replace(at, from.size(), to);
  };
  // Several cases are valid JSON whose numbers disagree: 3 bankruptcies and 1 turn limit make 4
  // games, not 5, and [100, 3] brings the histogram to 6.
  for (const std::string& bad : {
           std::string("not json"),
           std::string("[1, 2]"),
           replaced("\"games\": 5", "\"games\": 6"),
           replaced("\"seats\": 4", "\"seats\": 7"),
           replaced("\"bankruptcy\": 4", "\"bankruptcy\": 3"),
           replaced("[100, 2]", "[100, 3]"),
           replaced("[1000, 1]", "[1000.5, 1]"),
           replaced("\"options\": {\"2\": \"3000\"}", "\"options\": {\"28\": \"1\"}"),
           replaced("\"checksum\": \"", "\"checksum\": \"x"),
           replaced("\"part\": 3", "\"part\": 4"),
       }) {
    EXPECT_THROW(readJsonSummary(bad, tables), std::runtime_error) << bad;
  }
}

TEST(Summary, TheMedianAndPercentileOfMergedSummariesAreExact) {
  // Two halves of one set of games, merged, against all of them added to one summary.
  Summary all(2);
  Summary first(2);
  Summary second(2);
  for (long i = 0; i < 101; ++i) {
    // Only 61 turn counts are possible for 101 games, so some occur in both parts: games 0 and 61
    // both take 1 turn and go to different summaries. Merging must add such counts together.
    GameResult g = game(static_cast<int>((i * 37) % 61 + 1), static_cast<int>(1 + (i % 2)), 10);
    g.index = i;
    all.add(g);
    (i % 3 == 0 ? first : second).add(g);
  }
  // The games of first are 0, 3, 6 and so on, with the rest added behind them, an order unlike
  // that of all. The equal checksums below therefore need a checksum that does not depend on
  // order.
  first.merge(second);
  EXPECT_EQ(first.medianTurns(), all.medianTurns());
  EXPECT_EQ(first.p90Turns(), all.p90Turns());
  EXPECT_EQ(first.turnCounts(), all.turnCounts());
  EXPECT_EQ(first.checksum(), all.checksum());
  EXPECT_EQ(first.turns(), all.turns());
}

}  // namespace
}  // namespace valdo::sim
