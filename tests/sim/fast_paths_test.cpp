// The screen's fast paths must leave every cell and cursor exactly as the character-by-character
// way did: the simulator's speed may not change what the players see.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "console/basic_number.h"
#include "console/print_using.h"
#include "platform/display.h"
#include "platform/random.h"

namespace valdo {
namespace {

// Both displays in the same state: every page, every cursor, the change counter aside.
void expectSame(const Display& a, const Display& b, const std::string& context) {
  for (int page = 0; page < Display::kPages; ++page) {
    ASSERT_TRUE(a.page(page) == b.page(page)) << context << " page " << page;
  }
  ASSERT_EQ(a.cursorRow(), b.cursorRow()) << context;
  ASSERT_EQ(a.cursorCol(), b.cursorCol()) << context;
}

TEST(FastPaths, PrintDrawsWhatOneCharacterAtATimeDrew) {
  FastRandom random(7);
  auto below = [&random](int n) { return static_cast<int>(random.nextBits() % n); };
  for (bool color : {true, false}) {
    Display fast(color);
    Display slow(color);
    for (int step = 0; step < 5000; ++step) {
      const std::string context = "step " + std::to_string(step);
      switch (below(6)) {
        case 0: {
          // Anywhere, the bottom rows and the last columns above all, so texts wrap and scroll.
          const int row = below(3) == 0 ? 23 + below(3) : 1 + below(25);
          const int col = below(2) == 0 ? 70 + below(11) : 1 + below(80);
          fast.locate(row, col);
          slow.locate(row, col);
          break;
        }
        case 1: {
          const int active = below(4);
          const int visible = below(4);
          fast.setPages(active, visible);
          slow.setPages(active, visible);
          break;
        }
        case 2:
          fast.lineFeed();
          slow.lineFeed();
          break;
        default: {
          const auto attr = static_cast<std::uint8_t>(below(256));
          fast.setAttr(attr);
          slow.setAttr(attr);
          std::string text(static_cast<std::size_t>(below(3) == 0 ? below(200) : below(12)), ' ');
          for (char& c : text) c = static_cast<char>(below(256));
          fast.print(text);
          for (char c : text) slow.putChar(static_cast<std::uint8_t>(c));
          break;
        }
      }
      expectSame(fast, slow, context);
    }
  }
}

TEST(FastPaths, FillWritesCellsAndLeavesTheCursor) {
  Display fast;
  Display slow;
  for (Display* d : {&fast, &slow}) {
    d->setAttr(0x1E);
    d->locate(5, 7);
    d->print("cursor here");
  }
  fast.setAttr(0x4F);
  fast.fill(17, 23, 1, 39, ' ');
  fast.fill(3, 3, 75, 20, 'x');  // cut at column 80
  slow.setAttr(0x4F);
  const int row = slow.cursorRow();
  const int col = slow.cursorCol();
  for (int r = 17; r <= 23; ++r) {
    slow.locate(r, 1);
    slow.print(std::string(39, ' '));
  }
  slow.locate(3, 75);
  slow.print(std::string(6, 'x'));
  slow.locate(row, col);
  expectSame(fast, slow, "fill");
  EXPECT_EQ(fast.cell(0, 3, 80).ch, 'x');
  EXPECT_EQ(fast.cell(0, 4, 1).ch, ' ');
}

// A fill repeated with nothing changed in between may be skipped; any change in between, on
// any page and by any operation, must have it done again.
TEST(FastPaths, ARepeatedFillIsDoneAgainAfterAnyChange) {
  const std::vector<std::function<void(Display&)>> changes = {
      [](Display& d) { d.print("x"); },
      [](Display& d) { d.putChar('y'); },
      [](Display& d) {
        d.locate(24, 1);
        d.lineFeed();  // scrolls
      },
      [](Display& d) { d.clear(); },
      [](Display& d) { d.fill(20, 20, 5, 1, 'z'); },
      [](Display& d) { d.setAttr(0x11); },   // the fill comes in another colour
      [](Display& d) { d.setPages(1, 0); },  // the fill goes to another page
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    Display fast;
    Display slow;
    for (Display* d : {&fast, &slow}) {
      d->locate(18, 3);
      d->fill(17, 23, 1, 39, ' ');
      changes[i](*d);
      d->locate(18, 3);
    }
    fast.fill(17, 23, 1, 39, ' ');
    for (int r = 17; r <= 23; ++r) {
      slow.locate(r, 1);
      slow.print(std::string(39, ' '));
    }
    slow.locate(18, 3);
    expectSame(fast, slow, "change " + std::to_string(i));
  }
}

TEST(FastPaths, NumbersReadAsTheLibraryReadsThem) {
  FastRandom random(11);
  auto below = [&random](int n) { return static_cast<int>(random.nextBits() % n); };
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (below(4) == 0) text += below(2) == 0 ? '-' : '+';
    const int whole = below(20);
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + below(10));
    if (below(2) == 0 || whole == 0) {
      text += '.';
      const int fraction = whole == 0 ? 1 + below(26) : below(26);
      for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + below(10));
    }
    const double expected = std::strtod(text.c_str(), nullptr);
    const double got = textValue(text);
    ASSERT_EQ(std::signbit(got), std::signbit(expected)) << text;
    ASSERT_EQ(got, expected) << text;
  }
}

TEST(FastPaths, PicturesShowTheDigitsTheLibraryPrints) {
  FastRandom random(13);
  for (int i = 0; i < 20000; ++i) {
    const double number = std::round((random.next() - 0.5) * std::pow(10.0, 1 + i % 16));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.0f", std::fabs(number));
    const std::string field = formatUsing("#", std::fabs(number));
    const std::string digits = field.size() > 1 && field[0] == '%' ? field.substr(1) : field;
    ASSERT_EQ(digits, expected) << number;
  }
}

}  // namespace
}  // namespace valdo
