#include "platform/display.h"

#include <gtest/gtest.h>

#include <string>

namespace valdo {
namespace {

std::string rowText(const Display& d, int page, int row) {
  std::string s;
  for (int c = 1; c <= Display::kCols; ++c) s += static_cast<char>(d.cell(page, row, c).ch);
  return s;
}

TEST(Display, WrapIsDeferredUntilTheNextCharacter) {
  Display d;
  d.print(std::string(80, 'x'));
  // The 80th character leaves the cursor in column 80 ...
  EXPECT_EQ(d.cursorRow(), 1);
  EXPECT_EQ(d.cursorCol(), 80);
  // ... so a line feed now moves down one row, not two.
  d.lineFeed();
  EXPECT_EQ(d.cursorRow(), 2);
  EXPECT_EQ(d.cursorCol(), 1);

  d.locate(5, 79);
  d.print("abc");
  EXPECT_EQ(d.cell(0, 5, 79).ch, 'a');
  EXPECT_EQ(d.cell(0, 5, 80).ch, 'b');
  EXPECT_EQ(d.cell(0, 6, 1).ch, 'c');
  EXPECT_EQ(d.cursorRow(), 6);
  EXPECT_EQ(d.cursorCol(), 2);

  // Moving the cursor cancels a pending wrap.
  d.locate(8, 1);
  d.print(std::string(80, 'y'));
  d.locate(10, 1);
  d.print("z");
  EXPECT_EQ(d.cell(0, 9, 1).ch, ' ');
  EXPECT_EQ(d.cell(0, 10, 1).ch, 'z');
}

TEST(Display, LineFeedAtRow24ScrollsRowsOneTo24Only) {
  Display d;
  for (int r = 1; r <= 25; ++r) {
    d.locate(r, 1);
    d.print("row" + std::to_string(r));
  }
  d.setAttr(0x1F);
  d.locate(24, 10);
  d.lineFeed();
  EXPECT_EQ(d.cursorRow(), 24);
  EXPECT_EQ(d.cursorCol(), 1);
  EXPECT_EQ(rowText(d, 0, 1).substr(0, 4), "row2");
  EXPECT_EQ(rowText(d, 0, 23).substr(0, 5), "row24");
  // The new bottom line is blank in the current colours; row 25 stays as it was.
  EXPECT_EQ(rowText(d, 0, 24), std::string(80, ' '));
  EXPECT_EQ(d.cell(0, 24, 1).attr, 0x1F);
  EXPECT_EQ(rowText(d, 0, 25).substr(0, 5), "row25");

  // Printing past the end of row 24 scrolls as well.
  d.locate(24, 1);
  d.print(std::string(80, 'a') + "b");
  EXPECT_EQ(d.cell(0, 23, 80).ch, 'a');
  EXPECT_EQ(d.cell(0, 24, 1).ch, 'b');
  EXPECT_EQ(rowText(d, 0, 25).substr(0, 5), "row25");
}

TEST(Display, PrintCarriesCurrentColoursAndReadsBack) {
  Display d;
  d.setAttr(0x4E);
  d.locate(3, 7);
  d.print("\xdb\xfe");
  EXPECT_EQ(d.cell(0, 3, 7), (Cell{0xDB, 0x4E}));
  EXPECT_EQ(d.cell(0, 3, 8), (Cell{0xFE, 0x4E}));
  EXPECT_EQ(d.cell(0, 3, 9), (Cell{' ', 0x07}));
  // Outside the screen there is only a blank.
  EXPECT_EQ(d.cell(0, 0, 1), Cell{});
  EXPECT_EQ(d.cell(0, 26, 1), Cell{});
}

TEST(Display, ClearBlanksOnlyTheActivePageInTheCurrentColours) {
  Display d;
  d.setPages(1, 0);
  d.print("board");
  d.setPages(0, 0);
  d.locate(10, 10);
  d.setAttr(0x17);
  d.clear();
  EXPECT_EQ(d.cursorRow(), 1);
  EXPECT_EQ(d.cursorCol(), 1);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(d.cell(0, r, c), (Cell{' ', 0x17}));
  }
  EXPECT_EQ(rowText(d, 1, 1).substr(0, 5), "board");
}

TEST(Display, PagesAreSeparateWithCursorsOfTheirOwn) {
  Display d;
  d.locate(17, 1);
  d.print("game");
  d.setPages(1, 0);  // draw the board while the game screen is seen
  d.locate(2, 3);
  d.print("board");
  EXPECT_EQ(rowText(d, 0, 2).substr(2, 5), "     ");
  EXPECT_EQ(rowText(d, 1, 2).substr(2, 5), "board");
  EXPECT_EQ(static_cast<char>(d.visible()[16][0].ch), 'g');
  // The player sees the visible page's cursor, not the one being written.
  EXPECT_EQ(d.visibleCursorRow(), 17);
  EXPECT_EQ(d.visibleCursorCol(), 5);
  EXPECT_EQ(d.cursorRow(), 2);
  d.setPages(0, 1);
  EXPECT_EQ(d.cursorRow(), 17);
  EXPECT_EQ(d.cursorCol(), 5);
  EXPECT_EQ(static_cast<char>(d.visible()[1][2].ch), 'b');
}

TEST(Display, MonochromeHasOnePageThatEveryPageNumberMeans) {
  Display d(false);
  d.setPages(3, 2);
  d.locate(4, 4);
  d.print("M");
  for (int p = 0; p < Display::kPages; ++p) EXPECT_EQ(d.cell(p, 4, 4).ch, 'M') << p;
  EXPECT_EQ(d.visible()[3][3].ch, 'M');
  d.setPages(1, 1);
  EXPECT_EQ(d.cursorCol(), 5);  // one cursor too
}

TEST(Display, ChangesCountEveryVisibleChange) {
  Display d;
  auto before = d.changes();
  d.print("a");
  EXPECT_GT(d.changes(), before);
  before = d.changes();
  d.setPages(0, 1);
  EXPECT_GT(d.changes(), before);
  before = d.changes();
  d.locate(24, 1);
  d.lineFeed();
  EXPECT_GT(d.changes(), before);
}

// A display that keeps only page 1 must leave every cursor where the full display leaves it
// (texts that wrap, scroll, fill, erase and clear on every page) and page 1 cell for cell,
// while the other pages stay blank.
TEST(Display, KeepingOnePageMovesEveryCursorAsAlways) {
  Display full;
  Display headless(true, Display::KeepOnly{1});
  std::uint32_t x = 12345;
  const auto next = [&x](std::uint32_t n) {
    x = x * 1103515245u + 12345u;
    return (x >> 8) % n;
  };
  for (int step = 0; step < 5000; ++step) {
    const std::uint32_t op = next(9);
    const int page = static_cast<int>(next(4));
    const int row = static_cast<int>(next(26));
    const int col = static_cast<int>(next(82));
    const std::string text(next(170), static_cast<char>('A' + next(26)));
    for (Display* d : {&full, &headless}) {
      switch (op) {
        case 0:
          d->setPages(page, page);
          break;
        case 1:
          d->locate(row, col);
          break;
        case 2:
          // Where nothing is kept, the length alone moves the cursor as the text would.
          if (d == &headless && step % 2 == 0 && !d->keepsCells(d->activePage())) {
            d->moveAsPrinting(text.size());
          } else {
            d->print(text);
          }
          break;
        case 3:
          d->putChar('p');
          break;
        case 4:
          d->lineFeed();
          break;
        case 5:
          d->eraseBack();
          break;
        case 6:
          d->fill(row, row + 3, col, static_cast<int>(text.size()), 'f');
          break;
        case 7:
          if (step % 50 == 0) d->clear();
          break;
        default:
          d->setAttr(static_cast<std::uint8_t>(col));
          break;
      }
    }
    ASSERT_EQ(headless.cursorRow(), full.cursorRow()) << step;
    ASSERT_EQ(headless.cursorCol(), full.cursorCol()) << step;
    ASSERT_EQ(headless.changes() > 0, full.changes() > 0);
  }
  for (int p = 0; p < Display::kPages; ++p) {
    headless.setPages(p, p);
    full.setPages(p, p);
    EXPECT_EQ(headless.cursorRow(), full.cursorRow()) << p;
    EXPECT_EQ(headless.cursorCol(), full.cursorCol()) << p;
  }
  EXPECT_EQ(headless.page(1), full.page(1));
  EXPECT_NE(full.page(0), Display().page(0));
  EXPECT_EQ(headless.page(0), Display().page(0));
  EXPECT_TRUE(headless.keepsCells(1));
  EXPECT_FALSE(headless.keepsCells(2));
  // On a monochrome display every page is the one kept.
  EXPECT_TRUE(Display(false, Display::KeepOnly{1}).keepsCells(3));
}

}  // namespace
}  // namespace valdo
