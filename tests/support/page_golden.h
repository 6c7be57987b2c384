#pragma once
// Whole fixed pages checked against small golden text files under tests/golden/: one file for
// the characters of a page, and where colours matter one for its colours, one character per
// cell. A difference is reported row by row, expected above actual.
//
// Setting VALDO_UPDATE_GOLDEN=1 rewrites the files from the pages instead of comparing; the
// diff of the files is then reviewed like any other change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"

namespace valdo::test {

// The characters of a page as UTF-8, one line per row, trailing blanks dropped.
inline std::vector<std::string> pageText(const TestGame& t, int page) {
  std::vector<std::string> lines;
  for (int r = 1; r <= Display::kRows; ++r) {
    std::string line = t.row(page, r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The colours of a page, one character per cell: the foreground as a hex digit where the
// background is black, "_" for black on light grey, "?" for anything else.
inline std::vector<std::string> pageColours(const TestGame& t, int page) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::vector<std::string> lines;
  for (int r = 1; r <= Display::kRows; ++r) {
    std::string line;
    for (int c = 1; c <= Display::kCols; ++c) {
      const int attr = t.attrAt(page, r, c);
      if (attr < 16) {
        line += kHex[attr];
      } else if (attr == 0x70) {
        line += '_';
      } else {
        line += '?';
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// VALDO_UPDATE_GOLDEN=1 rewrites the golden files from what the tests draw instead of comparing.
inline bool updatingGolden() {
  const char* update = std::getenv("VALDO_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

inline std::string goldenPath(const std::string& name) {
  return std::string(VALDO_SOURCE_DIR) + "/tests/golden/" + name;
}

inline void expectMatchesGolden(const std::vector<std::string>& actual, const std::string& name) {
  const std::string path = goldenPath(name);
  if (updatingGolden()) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : actual) out << line << '\n';
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  ASSERT_EQ(expected.size(), actual.size()) << "rows in " << path;
  std::ostringstream diff;
  for (std::size_t r = 0; r < actual.size(); ++r) {
    if (expected[r] == actual[r]) continue;
    diff << "row " << r + 1 << "\n  expected: |" << expected[r] << "|\n  actual:   |" << actual[r]
         << "|\n";
  }
  EXPECT_TRUE(diff.str().empty()) << name << " differs:\n" << diff.str();
}

}  // namespace valdo::test
