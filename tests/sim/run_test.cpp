// A run on many workers and a run in shards: the same games and the same summary as one run
// on one worker.
#include "sim/run.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/tables.h"
#include "sim/report.h"
#include "sim/statistics.h"

namespace valdo::sim {
namespace {

// Checks that a run gives the same games in the same order with one worker or several, and that
// shards merge into the whole run. The tests share one set of settings. One helper plays them and
// collects the summary, the game numbers and the CSV text as the games are delivered; another
// builds the description that the JSON and text documents need beside the summary. Results are
// compared exactly, so one that depended on the timing of the workers would show.
SimulationSettings shortRun() {
  SimulationSettings settings;
  settings.games = 23;
  settings.seats = 3;
  settings.seed = 4242;
  settings.maxTurns = 250;
  return settings;
}

RunDescription describe(const SimulationSettings& settings, Shard shard = {}) {
  RunDescription run{settings, optionsOfRun(settings), loadTables().optionDefaults, shard};
  return run;
}

struct Played {
  // A summary is made for a number of seats; play replaces this one before the first game, so the
  // 3 holds only until then.
  Summary summary{3};
  std::vector<long> order;
  std::string csv;
};

Played play(const SimulationSettings& settings, int jobs, Shard shard = {}) {
  Played played;
  played.summary = Summary(settings.seats);
  // Both order and csv grow as games are delivered, so they record the sequence and not just the
  // set of games. Returning true asks for the next game.
  playGames(RunPlan{settings, shard, jobs, nullptr}, [&](const GameResult& game) {
    played.summary.add(game);
    played.order.push_back(game.index);
    played.csv += csvLine(game, settings.seats);
    return true;
  });
  return played;
}

TEST(Run, AnyNumberOfWorkersPlaysTheSameGamesInTheSameOrder) {
  const SimulationSettings settings = shortRun();
  const Played one = play(settings, 1);
  ASSERT_EQ(one.summary.games(), 23);
  for (long i = 0; i < 23; ++i) EXPECT_EQ(one.order[i], i);
  const std::string json = jsonSummary(one.summary, describe(settings));
  for (int jobs : {2, 7}) {
    const Played many = play(settings, jobs);
    EXPECT_EQ(many.order, one.order) << jobs;
    EXPECT_EQ(many.csv, one.csv) << jobs;
    EXPECT_EQ(many.summary.checksum(), one.summary.checksum()) << jobs;
    EXPECT_EQ(jsonSummary(many.summary, describe(settings)), json) << jobs;
  }
}

TEST(Run, AStopFlagOrARefusedGameEndsTheRunEarly) {
  const SimulationSettings settings = shortRun();
  // The flag is already set when the run starts, so not one game may reach the callback.
  std::atomic<bool> stop{true};
  for (int jobs : {1, 4}) {
    EXPECT_EQ(playGames(RunPlan{settings, {}, jobs, &stop}, [](const GameResult&) { return true; }),
              0);
    long taken = 0;
    // The callback returns false on the fifth game, and that game still counts: the result is 5,
    // not 4.
    EXPECT_EQ(playGames(RunPlan{settings, {}, jobs, nullptr},
                        [&](const GameResult&) { return ++taken < 5; }),
              5);
  }
}

TEST(Run, ThreeShardsMergeIntoTheWholeRun) {
  const SimulationSettings settings = shortRun();
  const Played whole = play(settings, 3);
  const Tables& tables = loadTables();
  std::vector<ReadSummary> parts;
  long games = 0;
  for (long part : {2, 3, 1}) {
    const Shard shard{part, 3};
    const Played played = play(settings, 2, shard);
    // Game numbers start at 0 and are dealt out in turn: part 2 of 3 plays 1, 4, 7 up to 22. The
    // 23 games split into 8, 8 and 7.
    for (long index : played.order) EXPECT_EQ(index % 3, part - 1);
    EXPECT_EQ(played.summary.games(), gamesInShard(23, shard));
    games += played.summary.games();
    parts.push_back(
        readJsonSummary(jsonSummary(played.summary, describe(settings, shard)), tables));
  }
  EXPECT_EQ(games, 23);
  const ReadSummary merged = mergeSummaries(parts);
  const Summary& a = merged.summary;
  const Summary& b = whole.summary;
  EXPECT_EQ(a.games(), b.games());
  EXPECT_EQ(a.endedByRules(), b.endedByRules());
  EXPECT_EQ(a.endedByTurnLimit(), b.endedByTurnLimit());
  EXPECT_EQ(a.turns(), b.turns());
  EXPECT_EQ(a.medianTurns(), b.medianTurns());
  EXPECT_EQ(a.p90Turns(), b.p90Turns());
  EXPECT_EQ(a.turnCounts(), b.turnCounts());
  EXPECT_EQ(a.answered(), b.answered());
  EXPECT_EQ(a.meanWinningNetWorth(), b.meanWinningNetWorth());
  EXPECT_EQ(a.checksum(), b.checksum());
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(a.wins(p), b.wins(p)) << p;
  for (int sq = 1; sq <= kSquares; ++sq) EXPECT_EQ(a.landingShare(sq), b.landingShare(sq)) << sq;
  // And so the whole of both documents.
  EXPECT_EQ(jsonSummary(a, merged.run), jsonSummary(b, describe(settings)));
  EXPECT_EQ(textSummary(a, merged.run, tables), textSummary(b, describe(settings), tables));

  // Not the shards of one run, each once and complete: refused.
  const auto refused = [&](std::vector<ReadSummary> bad) {
    EXPECT_THROW(mergeSummaries(bad), std::runtime_error);
  };
  refused({parts[0], parts[1]});
  // Three parts again, but shard 3 twice and shard 1 absent, so counting the parts is not enough.
  refused({parts[0], parts[1], parts[1]});
  std::vector<ReadSummary> otherSeed = parts;
  otherSeed[1].run.settings.seed = 1;
  refused(otherSeed);
  std::vector<ReadSummary> stopped = parts;
  Summary fewer(3);
  // The description still says shard 2 of 3, which owes 8 games, while this summary holds none.
  stopped[0].summary = fewer;
  refused(stopped);
}

}  // namespace
}  // namespace valdo::sim
