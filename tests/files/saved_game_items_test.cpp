// The items of the game files: how numbers are written and how the reader takes items.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "files/game_file_items.h"

namespace valdo::test {
namespace {

TEST(GameFileItems, NumbersAreWrittenAsTheConsoleWritesThem) {
  // A number that is not negative has a blank where the minus sign would stand, and every number
  // ends in one blank.
  EXPECT_EQ(numberItem(0), " 0 ");
  EXPECT_EQ(numberItem(1500), " 1500 ");
  EXPECT_EQ(numberItem(-50), "-50 ");
  // The lowest value has no positive counterpart in a long long, so it can't be written by
  // negating it first.
  EXPECT_EQ(numberItem(LLONG_MIN), "-9223372036854775808 ");
  const std::vector<long long> three{-250, 2, 10};
  // Numbers on one line start 14 columns apart: -250 is filled up to 14 characters, then the 2
  // with its sign blank starts the next zone. The last number gets its single blank and no
  // filling.
  EXPECT_EQ(numberLine(three), "-250           2             10 ");
}

TEST(GameFileItems, TheReaderTakesItemsNotLines) {
  // t = a text item, n = a number item.
  struct Case {
    std::string bytes;
    // One letter for each entry of items. The caller chooses the kind because the same bytes end
    // differently: a number gives up its trailing blanks, a text keeps them.
    std::string kinds;
    std::vector<std::string> items;
    const char* what;
  };
  const Case cases[] = {
      {" 725 \r\nY\r\n",
       "nt",
       {"725", "Y"},
       "a number's trailing blank takes its line end with it"},
      {" 725    \r\nY\r\n", "nt", {"725", "Y"}, "and every blank before the line end"},
      {"725\r\nY\r\n", "nt", {"725", "Y"}, "a number without its blank"},
      {" 1            2 \r\n", "nn", {"1", "2"}, "numbers in zones"},
      {" 5   X\r\n", "nt", {"5", "X"}, "a number's blanks stop at the next item"},
      {"1,2\r\n", "nn", {"1", "2"}, "a comma ends a number"},
      {" 7 , Q\r\n", "nt", {"7", "Q"}, "and the blanks before it"},
      {"  ANN  \r\nBOB", "tt", {"ANN  ", "BOB"}, "leading blanks go, trailing ones stay"},
      {"     \r\n \r\nX\r\n", "ttt", {"", "", "X"}, "a line of blanks is an empty text"},
      {"A B ,C\r\n", "tt", {"A B ", "C"}, "a comma ends a text"},
      {"\"A,B\" junk\r\nC\r\n", "tt", {"A,B", "C"}, "quotes carry a comma; the rest is dropped"},
      {"\"A\r\nB\"\r\nC\r\n", "tt", {"A\r\nB", "C"}, "quotes run across lines"},
      {"A\nB\rC\r\n", "ttt", {"A", "B", "C"}, "LF or CR alone end a line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemReader reader(c.bytes);
    for (std::size_t k = 0; k < c.kinds.size(); ++k) {
      ASSERT_FALSE(reader.atEnd());
      EXPECT_EQ(c.kinds[k] == 'n' ? reader.readNumber() : reader.readText(), c.items[k]) << k;
    }
    // The line end after the last item belongs to that item and doesn't start an empty one.
    EXPECT_TRUE(reader.atEnd());
  }
}

TEST(GameFileItems, ANumberItemMustBeAWholeNumber) {
  // The first pair names its type and so fixes the element type of the whole list. An exponent is
  // accepted when the value is whole, as 1E3 is.
  for (const auto& [text, value] :
       {std::pair{"12", 12LL}, {"+3", 3LL}, {"-0", 0LL}, {"1E3", 1000LL}, {"-32768", -32768LL}}) {
    EXPECT_EQ(wholeNumberItem(text), value) << text;
  }
  // 1e16 is whole and would fit a long long, yet it is refused, so the accepted range is narrower
  // than the type.
  for (const char* text : {"", "12.5", "x", "12x", "-", ".", "1e400", "1e16"}) {
    EXPECT_FALSE(wholeNumberItem(text).has_value()) << text;
  }
}

TEST(GameFileItems, LinesAreCountedForTheMessages) {
  EXPECT_EQ(lineAt("A\r\nB\nC\rD", 0), 1);
  EXPECT_EQ(lineAt("A\r\nB\nC\rD", 3), 2);
  EXPECT_EQ(lineAt("A\r\nB\nC\rD", 7), 4);
}

}  // namespace
}  // namespace valdo::test
