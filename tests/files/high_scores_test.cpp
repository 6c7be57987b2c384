// Reading the high-score file, item by item, and what a broken file keeps.
#include "files/high_scores.h"

#include <gtest/gtest.h>

#include "support/game_files.h"

namespace valdo::test {
namespace {

// A table whose every entry says it was not read.
HighScoreTable untouched() {
  HighScoreTable table;
  // The tests count places and entries from 1, up to table[10][5], which makes 50; a holder still
  // reading KEPT marks an entry the reader did not reach.
  for (auto& place : table) place.fill(HighScoreEntry{"KEPT  ", 7});
  return table;
}

std::string entries(int n) {
  std::string out;
  // Each entry is two lines, and k is both its position and its score: entries(2) gives P1, 1, P2,
  // 2. A test can then work out the expected score from the position alone.
  for (int k = 1; k <= n; ++k)
    out += "P" + std::to_string(k) + "\r\n " + std::to_string(k) + " \r\n";
  return out;
}

TEST(HighScoreFile, HoldersAndScoresAreReadItemByItem) {
  HighScoreTable table = untouched();
  EXPECT_TRUE(
      readHighScores("ANN   \r\n 1500 \r\n   BOB\r\n-20 \r\n      \r\n 0 \r\nLONGNAME\r\n+3\r\n\"  "
                     "Q\"\r\n 4    \r\n",
                     table));
  EXPECT_EQ(table[1][1].holder, "ANN   ");
  EXPECT_EQ(table[1][1].score, 1500);
  EXPECT_EQ(table[1][2].holder, "BOB   ");  // leading blanks skipped
  EXPECT_EQ(table[1][2].score, -20);
  EXPECT_EQ(table[1][3].holder, "      ");  // a line of blanks is an empty holder
  EXPECT_EQ(table[1][4].holder, "LONGNA");
  EXPECT_EQ(table[1][4].score, 3);
  // The quotes keep the two leading blanks, and the holder is then filled up to six characters.
  EXPECT_EQ(table[1][5].holder, "  Q   ");
  EXPECT_EQ(table[1][5].score, 4);
  // A short file fills the table from the start; the rest keeps its contents.
  EXPECT_EQ(table[2][1].holder, "KEPT  ");
  EXPECT_EQ(table[10][5].score, 7);
}

TEST(HighScoreFile, ABrokenEntryKeepsTheEntriesBeforeIt) {
  struct Case {
    std::string file;
    // Counts the whole entries taken before the reader stops; 50 means the table was filled and
    // the read succeeded.
    int entriesRead;
    const char* what;
  };
  // The good entries after a bad one start again at P1, so a reader that skipped the fault and
  // went on would put them in places that must still say KEPT. Entries beyond the fiftieth are no
  // fault.
  const Case cases[] = {
      {entries(3) + "P4\r\n", 3, "a holder without its score"},
      {entries(2) + "P3\r\n 12.5 \r\n" + entries(5), 2, "a score that is not whole"},
      {entries(1) + "P2\r\nLOTS\r\n" + entries(5), 1, "a score that is not a number"},
      {entries(4) + "P5\r\n\r\n" + entries(5), 4, "an empty score"},
      {entries(2) + "\"P,3\"\r\n 3 \r\n" + entries(5), 2, "a holder the file cannot carry"},
      {entries(60), 50, "too many lines"},
      {entries(7) + "P8\r\n 100000000 \r\n", 7, "a score beyond any net worth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HighScoreTable table = untouched();
    EXPECT_EQ(readHighScores(c.file, table), c.entriesRead == 50);
    for (int k = 1; k <= 50; ++k) {
      // Turns a position in the file into place and entry, five to a place: k = 5 gives [1][5] and
      // k = 8 gives [2][3].
      const HighScoreEntry& e = table[(k - 1) / 5 + 1][(k - 1) % 5 + 1];
      if (k <= c.entriesRead) {
        EXPECT_EQ(e.score, k) << k;
      } else {
        EXPECT_EQ(e.holder, "KEPT  ") << k;
      }
    }
  }
}

TEST(HighScoreFile, WritesThePlacesInUseAndReadsThemBack) {
  HighScoreTable table;
  clearHighScores(table);
  table[1][1] = {"ANN   ", 5000};
  table[1][2] = {"PC    ", -40};
  table[3][1] = {"BOB   ", 100};
  const std::string bytes = writeHighScores(table);
  // A place in use is written with all five entries, empty ones included: 2 places x 5 entries x 2
  // lines = 20.
  EXPECT_EQ(splitLines(bytes).size(), 20u);
  EXPECT_EQ(bytes.substr(0, 30), "ANN   \r\n 5000 \r\nPC    \r\n-40 \r\n");
  HighScoreTable back;
  clearHighScores(back);
  EXPECT_TRUE(readHighScores(bytes, back));
  EXPECT_EQ(back[1][2].score, -40);
  EXPECT_EQ(back[2][1].holder, "BOB   ");  // the empty place 2 is not written
  EXPECT_EQ(back[3][1].score, 0);
  // An empty file is a whole one that holds no scores, not a broken one.
  EXPECT_TRUE(readHighScores("", back));
}

}  // namespace
}  // namespace valdo::test

namespace valdo::test {
namespace {

TEST(HighScoreFile, TheSeedFilesOfTheFuzzerAreWhatTheirNamesSay) {
  int files = 0;
  for (const auto& e :
       fs::directory_iterator(fs::path(VALDO_SOURCE_DIR) / "fuzz/corpus/high_scores")) {
    ++files;
    const std::string name = e.path().filename();
    HighScoreTable table;
    clearHighScores(table);
    const bool whole = readHighScores(readFile(e.path()), table);
    EXPECT_EQ(whole, !name.starts_with("broken_")) << name;
  }
  // Without this an empty folder would pass, since the loop would check nothing.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace valdo::test
