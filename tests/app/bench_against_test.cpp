/*
 * Feeds readBenchFigures one sample of bench output and checks the figures it hands back. The
 * result is optional, so a caller gets a whole set of figures or nothing.
 */
#include "app/bench_against.h"

#include <gtest/gtest.h>

#include <string>

namespace valdo {
namespace {

// A --bench run as builds before and after --against print it.
const std::string kBenchOutput =
    "games     400 of 4 computer seats, seed 20240612, at most 1000 turns\n"
    "turns     323047, played with full screens and headless\n"
    "floor     48880874 turns per second of only the dice and the token steps\n"
    "full      429210 turns per second on one core (0.753 s of CPU), 114 times the floor\n"
    "headless  1300420 turns per second on one core (0.248 s of CPU), 38 times the floor\n"
    "checksum  a16147588a70810f\n"
    "state     ad4a7089e27fbd9b of the final states, full screens\n"
    "state     bd4a7089e27fbd9b of the final states, headless\n"
    "floor digest 29371190\n";

TEST(BenchAgainst, ReadsTheFiguresOfABenchRun) {
  const auto f = readBenchFigures(kBenchOutput);
  // Stops the test here when nothing was read, since the lines below dereference f.
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->turns, 323047);
  // The seconds come from inside the brackets, not from the turns per second that open the same
  // line.
  EXPECT_DOUBLE_EQ(f->fullSeconds, 0.753);
  EXPECT_DOUBLE_EQ(f->headlessSeconds, 0.248);
  EXPECT_DOUBLE_EQ(f->floorRate, 48880874);  // not the digest on the last line
  EXPECT_EQ(f->pages, "a16147588a70810f");
  // The two state digests differ only in their first character, so taking the full-screens line
  // would fail here.
  EXPECT_EQ(f->states, "bd4a7089e27fbd9b");  // the headless one
}

TEST(BenchAgainst, AnOutputWithoutEveryFigureIsRefused) {
  for (const std::string line : {"turns ", "floor     4", "full ", "headless "}) {
    std::string output = kBenchOutput;
    const std::size_t start = output.find(line);
    output.erase(start, output.find('\n', start) + 1 - start);
    EXPECT_FALSE(readBenchFigures(output).has_value()) << "without " << line;
  }
  EXPECT_FALSE(readBenchFigures("").has_value());
  // Text that holds no figures at all, such as an error message, gives nothing rather than zeros.
  EXPECT_FALSE(readBenchFigures("valdo: unknown or ambiguous option '--bench'\n").has_value());
}

}  // namespace
}  // namespace valdo
