// The headless commands on the command line, and the program running them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "support/command_line_args.h"
#include "support/game_files.h"

namespace valdo {
namespace {

// Takes the list by value, so a test can write it in braces at the call and it is moved on, not
// copied again.
CommandLine parse(std::vector<std::string> args) {
  return test::parseArgs(std::move(args));
}

TEST(SimulateCommandLine, ValuesAndDefaults) {
  // Mixes both spellings on purpose. In --option=1=n the first equals sign ends the option's name,
  // and the rest, 1=n, is split again into number 1 and text n.
  const CommandLine c = parse({"--simulate", "10", "--seats", "3", "--seed", "4", "--max-turns",
                               "50", "--option", "2=3000", "--option=1=n", "--json", "--check"});
  // Fatal, unlike the checks after it: once parsing has failed the values mean nothing, and the
  // parser's own message says more than a row of wrong fields.
  ASSERT_EQ(c.action, CommandLine::Action::Simulate) << c.error;
  EXPECT_EQ(c.simulation.games, 10);
  EXPECT_EQ(c.simulation.seats, 3);
  EXPECT_EQ(c.seed, 4u);
  EXPECT_EQ(c.simulation.maxTurns, 50);
  // The pairs stay in the order typed, 2 before 1, and the values stay text, since an option may
  // hold a letter as well as a number.
  EXPECT_EQ(c.simulation.options,
            (std::vector<std::pair<int, std::string>>{{2, "3000"}, {1, "n"}}));
  EXPECT_TRUE(c.simulation.json);
  EXPECT_TRUE(c.simulation.checkInvariants);

  // With nothing but the count given, the fields below must show the defaults.
  const CommandLine d = parse({"--simulate=2"});
  ASSERT_EQ(d.action, CommandLine::Action::Simulate) << d.error;
  EXPECT_EQ(d.simulation.seats, 4);
  EXPECT_EQ(d.simulation.maxTurns, 1000);
  // A seed that was not given has to stay distinct from any number, so it is an empty optional and
  // not a zero.
  EXPECT_FALSE(d.seed.has_value());
  EXPECT_FALSE(d.simulation.json);
  EXPECT_EQ(parse({"--bench"}).action, CommandLine::Action::Bench);
  EXPECT_EQ(d.simulation.jobs, 0);  // every core
  EXPECT_EQ(d.simulation.shardCount, 1);
  EXPECT_FALSE(d.simulation.fullScreens);
}

TEST(SimulateCommandLine, ScaleOptions) {
  const CommandLine c = parse({"--simulate", "100", "--jobs", "7", "--shard", "2/5", "--csv",
                               "g.csv", "--plot=p.svg", "--full-screens"});
  ASSERT_EQ(c.action, CommandLine::Action::Simulate) << c.error;
  EXPECT_EQ(c.simulation.jobs, 7);
  // The part counts from 1, so 2/5 is the second of five. The bad values below refuse 0/2 and 3/2
  // for the same reason.
  EXPECT_EQ(c.simulation.shardPart, 2);
  EXPECT_EQ(c.simulation.shardCount, 5);
  EXPECT_EQ(c.simulation.csvFile, "g.csv");
  EXPECT_EQ(c.simulation.plotFile, "p.svg");
  EXPECT_TRUE(c.simulation.fullScreens);

  // --json takes no value, so the c.json after it is one more file to merge and the list of files
  // goes on past the switch.
  const CommandLine m =
      parse({"--merge", "a.json", "b.json", "--json", "c.json", "--plot", "m.svg"});
  ASSERT_EQ(m.action, CommandLine::Action::Merge) << m.error;
  EXPECT_EQ(m.mergeFiles, (std::vector<std::string>{"a.json", "b.json", "c.json"}));
  EXPECT_TRUE(m.simulation.json);
  EXPECT_EQ(m.simulation.plotFile, "m.svg");

  const CommandLine b = parse({"--bench", "--jobs", "4"});
  ASSERT_EQ(b.action, CommandLine::Action::Bench) << b.error;
  EXPECT_EQ(b.simulation.jobs, 4);
  // The option comes before the command it belongs to: whether the two fit together can't be
  // decided until the whole line is read.
  const CommandLine a = parse({"--against", "old/valdo", "--bench"});
  ASSERT_EQ(a.action, CommandLine::Action::Bench) << a.error;
  EXPECT_EQ(a.benchAgainst, "old/valdo");
}

TEST(SimulateCommandLine, BadValuesAreOneLineOfError) {
  // Whole command lines of four kinds: a number outside its range or not a number, a value
  // malformed or empty, an option without the command it belongs to, and two commands at once. The
  // range cases sit just past the edge where there is one, such as 1 and 6 seats when 2 to 5 are
  // played, or options 0 and 28.
  const std::vector<std::vector<std::string>> bad = {
      {"--simulate", "0"},
      {"--simulate", "x"},
      {"--simulate", "-3"},
      {"--simulate", "1", "--seats", "1"},
      {"--simulate", "1", "--seats", "6"},
      {"--simulate", "1", "--max-turns", "0"},
      {"--simulate", "1", "--option", "28=1"},
      {"--simulate", "1", "--option", "0=1"},
      {"--simulate", "1", "--option", "2"},
      {"--simulate", "1", "--option", "2="},
      {"--simulate", "1", "--option", "2=1,5"},
      {"--simulate", "1", "--option", "x=1"},
      {"--json"},
      {"--seats", "3"},
      {"--bench", "--simulate", "1"},
      {"--simulate", "1", "--bench"},
      {"--simulate", "1", "--jobs", "0"},
      {"--simulate", "1", "--jobs", "1025"},
      {"--simulate", "1", "--shard", "3/2"},
      {"--simulate", "1", "--shard", "0/2"},
      {"--simulate", "1", "--shard", "2"},
      {"--simulate", "1", "--shard", "1/"},
      {"--simulate", "1", "--csv", ""},
      {"--simulate", "1", "--merge", "a.json"},
      {"--merge", "a.json", "--seats", "3"},
      {"--merge", "a.json", "--jobs", "2"},
      {"--bench", "--json"},
      {"--against", "old/valdo"},
      {"--simulate", "1", "--against", "old/valdo"},
      {"--bench", "--against", ""},
      {"--bench", "--against", "old/valdo", "--jobs", "2"},
      {"--jobs", "2"},
      {"--csv", "x.csv"},
      {"--simulate", "1", "extra"},
  };
  for (const auto& args : bad) {
    const CommandLine c = parse(args);
    // The first and last words are enough to find the failing row in the table.
    EXPECT_EQ(c.action, CommandLine::Action::Error) << args[0] << " " << args.back();
    // Searching backwards from position 0 can match at the very start or not at all, so this is a
    // test for the prefix.
    EXPECT_EQ(c.error.rfind("valdo: ", 0), 0u) << c.error;
    EXPECT_EQ(c.error.find('\n'), std::string::npos) << c.error;
  }
}

TEST(SimulateCommandLine, HelpNamesEveryOption) {
  const std::string help = helpText();
  // The placeholders are part of the search, so renaming one in the help text fails here as well
  // as dropping an option.
  for (const char* item :
       {"--simulate N", "--seats K", "--max-turns T", "--option I=TEXT", "--json", "--check",
        "--bench", "--jobs N", "--shard I/K", "--csv FILE", "--plot FILE.svg", "--full-screens",
        "--merge FILE", "--against OTHER"}) {
    EXPECT_NE(help.find(item), std::string::npos) << item;
  }
}

#ifdef VALDO_BINARY
// Runs the program with standard error to a file: not a terminal, so no progress bar.
int run(const std::string& args, std::string& out, std::string& err) {
  const test::TempFolder folder;
  const std::string errFile = (folder / "stderr.txt").string();
  // The arguments go into the shell line as they are, unquoted. Callers rely on this to add a
  // redirection of their own; standard output then goes to their file and out comes back empty.
  // Input from /dev/null keeps the program from waiting on a terminal.
  const std::string command =
      std::string(VALDO_BINARY) + " " + args + " 2>" + errFile + " </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buf[512];
  // The tests pass the same two strings to run after run, so the text of the last one has to go
  // before the pieces are appended.
  out.clear();
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) out += buf;
  // Waits for the command to end, so it has to come before the error file is read: until then the
  // file may be incomplete.
  const int status = pclose(pipe);
  err.clear();
  if (FILE* f = std::fopen(errFile.c_str(), "r")) {
    while (std::fgets(buf, sizeof buf, f) != nullptr) err += buf;
    std::fclose(f);
  }
  // An exit code lies between 0 and 255, so -1 can't be taken for one. It stands for an end
  // without an exit, and above for a pipe that did not open.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SimulateCommandLine, TheProgramPrintsTheSummary) {
  std::string out;
  std::string err;
  ASSERT_EQ(run("--simulate 3 --seed 1 --max-turns 40 --json --check", out, err), 0) << err;
  // Pins the start of the text itself, not just the parsed value: games comes first, indented by
  // two spaces.
  EXPECT_EQ(out.rfind("{\n  \"games\": 3,", 0), 0u) << out;
  EXPECT_NE(out.find("\"landing_share\": ["), std::string::npos) << out;
  // Nothing at all on standard error: no progress bar when it is a file, and no stray warning.
  EXPECT_EQ(err, "");
  const std::string json = out;
  // The same run without --check. Equal text shows that checking the state does not alter play.
  ASSERT_EQ(run("--simulate 3 --seed 1 --max-turns 40 --json", out, err), 0);
  EXPECT_EQ(out, json);  // the same seed, the same games

  ASSERT_EQ(run("--simulate 2 --seats 5 --max-turns 30 --option 17=0", out, err), 0) << err;
  EXPECT_NE(out.find("2 simulated games of 5 computer seats"), std::string::npos) << out;
  EXPECT_NE(out.find("Options: 17=0"), std::string::npos) << out;
  EXPECT_NE(out.find("Landings per square"), std::string::npos) << out;
  // Status 2 marks a command line that was refused; the failures met while working, further down,
  // give 1.
  EXPECT_EQ(run("--simulate 2 --seats 9", out, err), 2);
}

TEST(SimulateCommandLine, JobsShardsAndMergeGiveTheSameSummary) {
  // Ends in a space so that the tests can append more options directly.
  const std::string run12 = "--simulate 12 --seed 77 --seats 3 --max-turns 300 --option 2=800 ";
  std::string out;
  std::string err;
  // A single job gives the reference that the other ways of splitting the work must match byte for
  // byte.
  ASSERT_EQ(run(run12 + "--json --jobs 1", out, err), 0) << err;
  const std::string whole = out;
  // Twelve games do not divide evenly among seven jobs, so the order in which games finish, or
  // which job played them, would show here if it leaked into the totals.
  for (const char* more : {"--jobs 2", "--jobs 7", "--jobs 3 --full-screens"}) {
    ASSERT_EQ(run(run12 + "--json " + more, out, err), 0) << err;
    EXPECT_EQ(out, whole) << more;
  }
  // The report in plain text gets its own reference, because the merge has to reproduce both
  // forms.
  ASSERT_EQ(run(run12 + "--jobs 3", out, err), 0) << err;
  const std::string wholeText = out;

  const test::TempFolder folder;
  const std::string dir = folder.str() + "/";
  std::string files;
  for (const char* shard : {"1/3", "2/3", "3/3"}) {
    // The first character is the part: 2/3 gives valdo_shard_2.json.
    const std::string file = dir + "valdo_shard_" + std::string(1, shard[0]) + ".json";
    ASSERT_EQ(run(run12 + "--json --jobs 2 --shard " + shard + " >" + file, out, err), 0) << err;
    // Each name brings its own leading space, so the list can follow --merge directly.
    files += " " + file;
  }
  ASSERT_EQ(run("--merge" + files + " --json", out, err), 0) << err;
  // Equal to the undivided run to the byte, so a complete merge leaves no trace of having been
  // split.
  EXPECT_EQ(out, whole);
  ASSERT_EQ(run("--merge" + files, out, err), 0) << err;
  EXPECT_EQ(out, wholeText);
  // A shard missing, or a file that is no summary: one line on standard error.
  EXPECT_EQ(run("--merge " + dir + "valdo_shard_1.json " + dir + "valdo_shard_3.json", out, err),
            1);
  EXPECT_NE(err.find("shard 2 of 3 is missing"), std::string::npos) << err;
  EXPECT_EQ(run("--merge " + std::string(VALDO_SOURCE_DIR) + "/README.md", out, err), 1);
  EXPECT_NE(err.find("is not a JSON summary"), std::string::npos) << err;
}

TEST(SimulateCommandLine, BenchAgainstAnotherBuildComparesTurnByTurn) {
  // Another build, as far as --against sees it: a program that prints a bench run. This one
  // takes ten times the CPU per turn that any build here takes, and plays other games.
  const test::TempFolder folder;
  const auto script = [&](const std::string& name, const std::string& body) {
    const std::string path = (folder / name).string();
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(("#!/bin/sh\n" + body).c_str(), f);
    // Closed before anyone runs it: closing flushes the text, and a file still open for writing
    // may be refused for execution.
    std::fclose(f);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  };
  // The figures agree with one another: 1000 turns in 10 seconds of CPU are 100 turns per second.
  const std::string slow = script("slow",
                                  "echo 'turns     1000, played with full screens and headless'\n"
                                  "echo 'floor     1000 turns per second of the floor'\n"
                                  "echo 'full      100 turns per second (10.000 s of CPU)'\n"
                                  "echo 'headless  100 turns per second (10.000 s of CPU)'\n"
                                  "echo 'checksum  0000000000000001'\n"
                                  "echo 'state     0000000000000002 of the final states, "
                                  "headless'\n");
  std::string out;
  std::string err;
#ifndef __SANITIZE_ADDRESS__  // where the program's own bench takes twenty seconds a run
  // Status 0 although the two builds play different games: the difference is reported, not treated
  // as a failure.
  ASSERT_EQ(run("--bench --against " + slow, out, err), 0) << err;
  // The leading newline ties a label to the start of a line, so the same word inside another line
  // does not match.
  for (const char* label : {"\nfull ", "\nheadless ", "\nfloor ", "\nprocess "}) {
    const std::size_t at = out.find(label);
    ASSERT_NE(at, std::string::npos) << label << "\n" << out;
    // The match begins at the newline before the label. The line therefore starts at + 1, and its
    // length is the position of the next newline less at + 1.
    const std::string line = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find("times as fast (pairs "), std::string::npos) << line;
  }
  EXPECT_NE(out.find("differ    the two play other games"), std::string::npos) << out;
#endif

  // A build that fails, or none there: one line, and no figures, before any timed run.
  EXPECT_EQ(run("--bench --against " + script("broken", "exit 3\n"), out, err), 1);
  EXPECT_NE(err.find("ended with status 3"), std::string::npos) << err;
  // This one ends with status 0, so the refusal must come from what it printed.
  EXPECT_EQ(run("--bench --against " + script("mute", "echo hello\n"), out, err), 1);
  EXPECT_NE(err.find("printed no figures"), std::string::npos) << err;
  EXPECT_EQ(run("--bench --against " + (folder / "none").string(), out, err), 1);
  EXPECT_NE(err.find("cannot run"), std::string::npos) << err;
}

TEST(SimulateCommandLine, TheCsvLinesAgreeWithTheSummary) {
  const test::TempFolder folder;
  const std::string csvFile = (folder / "games.csv").string();
  std::string out;
  std::string err;
  // Three jobs finish games out of step, yet the rows must come out in the order of the games,
  // which the loop below checks.
  ASSERT_EQ(
      run("--simulate 15 --seed 5 --max-turns 400 --jobs 3 --json --csv " + csvFile, out, err), 0)
      << err;
  const nlohmann::json summary = nlohmann::json::parse(out);
  std::istringstream csv(test::readFile(csvFile));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "game,turns,end,winner,net_worth_pc1,net_worth_pc2,net_worth_pc3,net_worth_pc4");
  long games = 0;
  long turns = 0;
  std::map<std::string, long> ends;
  std::vector<long> wins(4);
  for (; std::getline(csv, line); ++games) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    // Reading up to a comma yields no field after a trailing one, so a row whose last value is
    // empty comes out one short and fails the count below.
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    // Fatal, because the code below reads as far as f[7].
    ASSERT_EQ(f.size(), 8u) << line;
    EXPECT_EQ(std::stol(f[0]), games + 1);
    turns += std::stol(f[1]);
    ++ends[f[2]];
    const int winner = std::stoi(f[3]);
    // Both bounds are fatal as well: the winner becomes an index into wins and into the fields.
    ASSERT_GE(winner, 1);
    ASSERT_LE(winner, 4);
    // Seats count from 1 and the vector from 0. In the row, seat p has its net worth in field 3 +
    // p: seat 1 in f[4], seat 4 in f[7].
    ++wins[winner - 1];
    // The winner has the highest net worth.
    for (int p = 1; p <= 4; ++p) EXPECT_LE(std::stol(f[3 + p]), std::stol(f[3 + winner])) << line;
  }
  EXPECT_EQ(games, summary["games"].get<long>());
  EXPECT_EQ(turns, summary["turns"]["total"].get<long>());
  // Looking up an ending that no row had gives 0, so the comparison still holds when no game ended
  // that way.
  EXPECT_EQ(ends["bankruptcy"], summary["ended"]["bankruptcy"].get<long>());
  EXPECT_EQ(ends["turn_limit"], summary["ended"]["turn_limit"].get<long>());
  EXPECT_EQ(wins, summary["wins"].get<std::vector<long>>());
}

TEST(SimulateCommandLine, ThePlotIsAnSvgWithFortyLandingBars) {
  const test::TempFolder folder;
  const std::string svg = (folder / "plot.svg").string();
  std::string out;
  std::string err;
  ASSERT_EQ(run("--simulate 6 --seed 9 --seats 5 --max-turns 200 --plot " + svg, out, err), 0)
      << err;
  // A real XML parser reads it: the bars of the landings and of the wins, an interval for each
  // seat's wins.
  const std::string check =
      "python3 -c \"import sys, xml.etree.ElementTree as E; "
      "r = E.parse(sys.argv[1]).getroot(); n = '{http://www.w3.org/2000/svg}'; "
      "assert r.tag == n + 'svg'; "
      "c = lambda k: sum(1 for e in r.iter() if e.get('class') == k); "
      "print(c('landing'), c('win'), c('interval'))\" " +
      svg;
  // Opened here and not through run(), which would put the program's own name in front.
  FILE* pipe = popen(check.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buf[128] = {};
  // The result is kept and checked after pclose, so a fatal failure can't leave the pipe open.
  const bool read = std::fgets(buf, sizeof buf, pipe) != nullptr;
  EXPECT_EQ(pclose(pipe), 0);
  ASSERT_TRUE(read);
  // Forty squares, then a bar and an interval for each of the five seats.
  EXPECT_STREQ(buf, "40 5 5\n");
}

// Summaries are files from elsewhere: whatever they hold, --merge refuses them in one line and
// never crashes, wraps a total or overwrites one of them.
TEST(SimulateCommandLine, MergeRefusesWhatNoRunWrites) {
  const test::TempFolder folder;
  const std::string dir = folder.str() + "/";
  std::string out;
  std::string err;
  // Two genuine shards of one run, which belong together; what is refused below is then due to the
  // changed field.
  const std::string run4 = "--simulate 4 --seed 5 --seats 2 --max-turns 60 --json ";
  ASSERT_EQ(run(run4 + "--shard 1/2 >" + dir + "a.json", out, err), 0) << err;
  ASSERT_EQ(run(run4 + "--shard 2/2 >" + dir + "b.json", out, err), 0) << err;
  const nlohmann::json a = nlohmann::json::parse(test::readFile(dir + "a.json"));
  const nlohmann::json b = nlohmann::json::parse(test::readFile(dir + "b.json"));
  const std::string a_json = dir + "a.json";
  // 2^62 fits a signed 64-bit number, so a single value passes as a number. Two of them make 2^63,
  // one more than the largest such number, so it is the adding that must be guarded.
  constexpr long long kHuge = 1LL << 62;
  struct Case {
    const char* name;
    std::string firstShard;  // the text given as shard 1 (shard 2 as written, or changed)
    std::string secondShard;
    const char* says;
  };
  // The document comes by value, so a and b stay as written for the next case.
  const auto with = [](nlohmann::json doc, auto change) {
    change(doc);
    return doc.dump();
  };
  const std::string big = a.dump();
  const std::vector<Case> cases = {
      {"a number beyond a double",
       [&] {
         std::string text = big;
         // Edited as text, because a parsed document could not hold 1e400. The ten characters
         // replaced are the eight of the key with its colon, one digit and the comma; a shard of a
         // run of four games has a count of one digit.
         text.replace(text.find("\"games\":"), 10, "\"games\":1e400,");
         return text;
       }(),
       b.dump(), "is not a JSON summary"},
      {"a number beyond 63 bits",
       with(a, [](auto& d) { d["winning_net_worth_total"] = 18446744073709551615ULL; }), b.dump(),
       "out of range"},
      {"landings adding up past 64 bits",
       with(a, [&](auto& d) { d["landings"] = std::vector<long long>(40, kHuge); }), b.dump(),
       "totals too large"},
      {"turns times games past 64 bits",
       with(a,
            [&](auto& d) {
              // The limit rises along with the histogram entry, and in the second file too, so the
              // entry stays within the limit and the shards still agree on their settings. What is
              // left to refuse is the product of turns and games.
              d["max_turns"] = kHuge;
              d["turn_histogram"][0][0] = kHuge;
            }),
       with(b, [&](auto& d) { d["max_turns"] = kHuge; }), "totals too large"},
      {"net worths adding up past 64 bits",
       with(a, [&](auto& d) { d["winning_net_worth_total"] = kHuge; }),
       with(b, [&](auto& d) { d["winning_net_worth_total"] = kHuge; }), "totals too large"},
  };
  for (const Case& c : cases) {
    test::writeFile(dir + "1.json", c.firstShard);
    test::writeFile(dir + "2.json", c.secondShard);
    EXPECT_EQ(run("--merge " + dir + "1.json " + dir + "2.json", out, err), 1) << c.name;
    EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
    // Exactly one newline: the refusal is one line, whichever check made it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
  }

  // Endless input, and an output that is one of the inputs (left as it was).
  EXPECT_EQ(run("--merge /dev/zero", out, err), 1);
  EXPECT_NE(err.find("larger than any summary"), std::string::npos) << err;
  const std::string before = test::readFile(a_json);
  // The plot names the first input by another spelling, with ./ in the path, so comparing the
  // names as text would not notice that it is the same file.
  EXPECT_EQ(run("--merge " + a_json + " " + dir + "b.json --plot " + dir + "./a.json", out, err),
            2);
  EXPECT_NE(err.find("one of the summaries"), std::string::npos) << err;
  EXPECT_EQ(test::readFile(a_json), before);
  // Two outputs to one file are refused as well, and before either is opened, since the old
  // contents survive.
  EXPECT_EQ(run("--simulate 1 --csv " + a_json + " --plot " + a_json, out, err), 2);
  EXPECT_EQ(test::readFile(a_json), before);
}

// One long game (a start cash nobody runs out of, a turn limit of a billion): a signal stops it
// after the turn under way, and the summary says the run was cut short, split or not, so that
// --merge refuses it.
TEST(SimulateCommandLine, ASignalStopsEvenOneLongGame) {
  const test::TempFolder folder;
  const std::string outFile = (folder / "stopped.json").string();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child redirects its own output before the exec, and the program inherits the open file.
    FILE* f = std::freopen(outFile.c_str(), "w", stdout);
    // Leaves by _exit, so the child does not run the exit handlers or flush the buffers it copied
    // from the test program. Codes 99 and 98 tell a failed redirection from a failed exec.
    if (f == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr) _exit(99);
    // An ignored signal stays ignored across an exec, so the default is restored in case the test
    // itself was started with SIGTERM ignored.
    signal(SIGTERM, SIG_DFL);
    execl(VALDO_BINARY, VALDO_BINARY, "--simulate", "1", "--seed", "3", "--max-turns", "1000000000",
          "--option", "2=30000", "--jobs", "1", "--json", static_cast<char*>(nullptr));
    // Reached when the exec fails, as a successful one does not return.
    _exit(98);
  }
  // Time for the program to start and get into its game before the signal comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  kill(pid, SIGTERM);
  // Bounded: a run that ignores the signal is killed and the test fails.
  int status = 0;
  pid_t ended = 0;
  // Up to 300 waits of 100 ms, about 30 seconds. With WNOHANG, waitpid returns 0 while the child
  // is still running.
  for (int tick = 0; tick < 300 && ended == 0; ++tick) {
    ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (ended == 0) {
    kill(pid, SIGKILL);
    // Collects the killed child before FAIL leaves the test, so no zombie is left behind.
    waitpid(pid, &status, 0);
    FAIL() << "the run went on after SIGTERM";
  }
  // The program must die of the signal, not exit with a code, so that whoever started it can see
  // why it ended. The summary has to be written before that.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  const nlohmann::json summary = nlohmann::json::parse(test::readFile(outFile));
  // The game under way is not counted as finished, while run_games still tells how many were asked
  // for. The merge compares these two.
  EXPECT_EQ(summary["games"].get<long>(), 0);
  EXPECT_EQ(summary["shard"]["run_games"].get<long>(), 1);
  std::string out;
  std::string err;
  EXPECT_EQ(run("--merge " + outFile, out, err), 1);
  EXPECT_NE(err.find("has 0 of its 1 games"), std::string::npos) << err;
}

// A signal in the middle of a long run: the summary of the games finished, then the end by the
// signal itself.
TEST(SimulateCommandLine, ASignalPrintsTheSummarySoFar) {
  for (int sig : {SIGINT, SIGTERM}) {
    const test::TempFolder folder;
    const std::string outFile = (folder / "stopped.json").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      FILE* f = std::freopen(outFile.c_str(), "w", stdout);
      if (f == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr) _exit(99);
      // Both are reset because the loop sends a different one each time round.
      signal(SIGINT, SIG_DFL);
      signal(SIGTERM, SIG_DFL);
      // Far more games than a second allows, so the signal is bound to come in the middle of the
      // run.
      execl(VALDO_BINARY, VALDO_BINARY, "--simulate", "100000000", "--seed", "3", "--jobs", "2",
            "--json", static_cast<char*>(nullptr));
      _exit(98);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    const nlohmann::json summary = nlohmann::json::parse(test::readFile(outFile));
    const long games = summary["games"].get<long>();
    // Between the two bounds: some games were finished and counted, and the run was cut short.
    EXPECT_GT(games, 0);
    EXPECT_LT(games, 100000000);
    // The second value of a histogram entry is a number of games. Their sum must equal the total,
    // so a game stopped halfway in either job may not appear in one and not in the other.
    long counted = 0;
    for (const auto& entry : summary["turn_histogram"]) counted += entry[1].get<long>();
    EXPECT_EQ(counted, games);
  }
}
#endif

}  // namespace
}  // namespace valdo
