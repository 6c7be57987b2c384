/*
 * Checks the board page, which is built out of sight on display page 1 and then shown in place of
 * the game screen on page 0 until a key comes. drawBoardPage builds it once the seats, positions
 * and deeds are set; showBoardView then adds the tokens, the pot, the buildings left and the
 * unsold properties. A test either gives the view no key, so that it stops while the page is up
 * and can be read, or gives it one key and looks at what it leaves behind. For the latter, page
 * snapshots and a text of the game state are compared.
 */
#include "views/board_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/harness.h"
#include "support/page_golden.h"

namespace valdo::test {
namespace {

// The display page that holds the board; the game screen is page 0.
constexpr int kBoard = 1;

// Everything of the game state that a view could disturb, as one comparable text.
std::string stateSignature(const GameState& s) {
  std::ostringstream o;
  for (int p = 1; p <= kSeats; ++p) {
    const Player& pl = s.players[p];
    o << pl.name << '|' << pl.cash << '|' << pl.position << '|' << pl.inJail << '|' << pl.jailThrows
      << '|' << pl.jailCards << '|' << pl.propertyCount << ':';
    // Holdings count from 1, and only the first propertyCount entries are taken in.
    for (int i = 1; i <= pl.propertyCount; ++i) o << pl.holdings[i] << ' ';
    o << '\n';
  }
  for (int sq = 1; sq <= kSquares; ++sq) {
    o << s.deeds[sq].ownerCode << '/' << s.deeds[sq].buildings << '/';
    // No separator is needed: an entry is 0 or a seat number of one digit.
    for (int p = 1; p <= kSeats; ++p) o << s.tokenAt[sq][p];
    o << ' ';
  }
  o << '\n' << s.bank.housesLeft << ' ' << s.bank.hotelsLeft << ' ' << s.freeParkingPot << '\n';
  for (int i = 1; i <= kOptions; ++i) o << s.options[i] << ';';
  o << '\n'
    << s.seatCount << ' ' << s.currentPlayer << ' ' << s.colorDisplay << ' ' << s.soundOn << ' '
    << s.gameStarted << ' ' << s.displayTimeFactor << ' ' << s.holdAutoRoll << ' ' << s.listedPlayer
    << ' ' << s.listingDirty << ' ' << s.shownDeedSquare << ' ' << s.currentSquare << ' ' << s.die1
    << ' ' << s.die2 << ' ' << s.lastMover << ' ' << s.lastSquare;
  return o.str();
}

// Cells of two snapshots of the board page that a player could tell apart: the character,
// and the colours; of a blank only its background shows. The three status lines are left out,
// since the view leaves them standing for the next one to overwrite.
std::string visibleDifferences(const Display::Page& before, const Display::Page& after) {
  std::ostringstream o;
  for (int r = 1; r <= Display::kRows; ++r) {
    for (int c = 1; c <= Display::kCols; ++c) {
      // Columns 17 to 33 of these rows hold the 17 characters of the houses and hotels lines.
      if ((r == 13 || r == 14) && c >= 17 && c <= 33) continue;
      // The five cells of the pot's amount.
      if (r == 22 && c >= 70 && c <= 74) continue;
      // Rows and columns count from 1 as on the screen, the page's arrays from 0.
      const Cell& b = before[r - 1][c - 1];
      const Cell& a = after[r - 1][c - 1];
      // The high half of an attribute is the background, the low half the foreground. A blank
      // going from 0x70 to 0x7F therefore counts as unchanged, while one going from 0x70 to 0x07
      // does not.
      const bool same =
          b.ch == a.ch && (b.ch == ' ' ? (b.attr & 0xF0) == (a.attr & 0xF0) : b.attr == a.attr);
      if (!same) {
        // Characters are printed in decimal and attributes in hex; the stream has to be set back
        // to decimal at the end, or the next row and column would come out in hex.
        o << "(" << r << "," << c << ") was " << int(b.ch) << "/" << std::hex << int(b.attr)
          << " now " << std::dec << int(a.ch) << "/" << std::hex << int(a.attr) << std::dec << "\n";
      }
    }
  }
  return o.str();
}

// The first n names, with the computer as the fifth, so it takes part only when n is 5. A larger n
// would run past the end of the list.
std::vector<std::string> seatNames(int n) {
  const std::vector<std::string> all = {"ANN", "BOB", "CAT", "DAN", "PC"};
  return std::vector<std::string>(all.begin(), all.begin() + n);
}

// A new game of n seats, all standing on `square`, with its board page built.
void allOn(TestGame& t, int n, int square) {
  const std::vector<std::string> names = seatNames(n);
  // The length of a braced list is fixed in the source, so each number of seats has a call of its
  // own. n must be 2 to 5, since the default branch reads all five names.
  switch (n) {
    case 2:
      t.seats({names[0], names[1]});
      break;
    case 3:
      t.seats({names[0], names[1], names[2]});
      break;
    case 4:
      t.seats({names[0], names[1], names[2], names[3]});
      break;
    default:
      t.seats({names[0], names[1], names[2], names[3], names[4]});
      break;
  }
  // Positions are set before the page is built, so that the snapshot taken later belongs to the
  // same state.
  for (int p = 1; p <= n; ++p) t.at(p, square);
  drawBoardPage(t.game);
}

TEST(BoardPage, ANewGameOfThreeSeatsMatchesTheGoldenPage) {
  TestGame t;
  t.seats({"ANN", "BOB", "PC"});
  drawBoardPage(t.game);
  expectMatchesGolden(pageText(t, kBoard), "board/page1_three_seats.txt");
  expectMatchesGolden(pageColours(t, kBoard), "board/page1_three_seats_colours.txt");
  // Built out of sight: the game screen stays as it was, and is the page shown and written.
  EXPECT_EQ(t.vm.display.activePage(), 0);
  EXPECT_EQ(t.vm.display.visiblePage(), 0);
  for (int r = 1; r <= Display::kRows; ++r) EXPECT_EQ(t.row(0, r), std::string(80, ' ')) << r;
}

struct TokenCase {
  const char* what;
  int square;
  int seats;
  int row;
  int col;
  // Written in UTF-8 and compared cell by cell, so box characters count as one cell although they
  // take several bytes.
  const char* shown;  // the cells from the token spot on, while the view is up
  std::vector<std::pair<int, int>> tokenAttrs;  // (column, attribute) of each token
};

// Tokens go side by side from the spot's first column, but step over cells that must stay
// readable. On St. Charles four fit in columns 65 to 68, and the fifth goes to 71, behind the
// letters ST. On Luxury Tax three fit in 13 to 15; the fourth skips the frame in 16 to stand in
// 17, and the fifth skips the seat number in 18 to stand in 19. In the attributes the low half is
// 0, black, and the high half is the background.
TEST(BoardView, TokensStandSideBySideAndLeaveTheBoardAsItWas) {
  const TokenCase cases[] = {
      {"three on a street's bar, black on its colour",
       6,
       3,
       4,
       45,
       "123█",
       {{45, 0x30}, {46, 0x30}, {47, 0x30}}},
      {"St. Charles: the fourth and fifth skip the label's letters",
       11,
       5,
       6,
       65,
       "1234ST5CHARLES",
       {{65, 0x50}, {66, 0x50}, {67, 0x50}, {68, 0x50}, {71, 0x50}}},
      {"white blanks of Luxury Tax, then past the frame into the seat list",
       38,
       5,
       7,
       13,
       "123│415",
       {{13, 0xF0}, {14, 0xF0}, {15, 0xF0}, {17, 0x00}, {19, 0x00}}},
      {"Park Place: black on light blue, then the seat list",
       37,
       5,
       8,
       13,
       "123│425",
       {{13, 0x90}, {14, 0x90}, {15, 0x90}, {17, 0x00}, {19, 0x00}}},
      {"the Chance square of the left side",
       36,
       4,
       9,
       13,
       "123│43",
       {{13, 0xF0}, {14, 0xF0}, {15, 0xF0}, {17, 0x00}}},
      {"five in the jail box, the last in column 78",
       10,
       5,
       4,
       73,
       "123│45",
       {{73, 0xF0}, {74, 0xF0}, {75, 0xF0}, {77, 0xF0}, {78, 0xF0}}},
      {"GO, where a new game starts", 40, 3, 4, 13, "123│", {{13, 0xF0}, {14, 0xF0}, {15, 0xF0}}},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted after conversion, since the UTF-8 length would be too large: 123│415 is 7 cells but
    // 9 bytes.
    const int cells = static_cast<int>(cp437FromUtf8(c.shown).size());

    // While the view waits for its key.
    TestGame during;
    allOn(during, c.seats, c.square);
    // No key is queued, so the run stops inside the view and returns true with the tokens still on
    // the page.
    EXPECT_TRUE(during.runUntilKeysRunOut(showBoardView));
    EXPECT_EQ(during.vm.display.visiblePage(), kBoard);
    EXPECT_EQ(during.textAt(kBoard, c.row, c.col, cells), c.shown);
    for (const auto& [col, attr] : c.tokenAttrs)
      EXPECT_EQ(during.attrAt(kBoard, c.row, col), attr) << col;

    // After the key: the board as it was built, the state untouched, the game screen back.
    TestGame after;
    allOn(after, c.seats, c.square);
    // A copy, because the view goes on to write to this very page.
    const Display::Page built = after.vm.display.page(kBoard);
    const std::string state = stateSignature(after.state());
    // A second game is used because the first is left stopped in its view; this one gets the key
    // that ends it.
    after.keys({" "});
    EXPECT_FALSE(after.runUntilKeysRunOut(showBoardView));
    EXPECT_EQ(visibleDifferences(built, after.vm.display.page(kBoard)), "");
    EXPECT_EQ(stateSignature(after.state()), state);
    EXPECT_EQ(after.vm.display.activePage(), 0);
    EXPECT_EQ(after.vm.display.visiblePage(), 0);
    EXPECT_EQ(after.vm.display.cursorRow(), 17);
    EXPECT_EQ(after.vm.display.cursorCol(), 1);
    EXPECT_FALSE(after.vm.display.cursorVisible());
  }
}

// With five on Luxury Tax the fourth and fifth tokens cover the blanks on both sides of seat
// number 1, in columns 17 and 19. visibleDifferences looks only at the background of a blank, so
// the full attribute 0x70 is checked here.
TEST(BoardView, TheSeatListCellUnderATokenGetsItsBlackOnGreyBack) {
  TestGame t;
  allOn(t, 5, 38);
  t.keys({" "});
  t.runUntilKeysRunOut(showBoardView);
  EXPECT_EQ(t.textAt(kBoard, 7, 17, 3), " 1 ");
  for (int col = 17; col <= 19; ++col) EXPECT_EQ(t.attrAt(kBoard, 7, col), 0x70) << col;
  EXPECT_EQ(t.textAt(kBoard, 7, 13, 3), "   ");
}

TEST(BoardView, ShowsThePotAndTheBuildingsLeft) {
  TestGame t;
  allOn(t, 2, 40);
  // Four digits and the dollar sign fill the pot's five cells exactly, columns 70 to 74.
  t.state().freeParkingPot = 1234;
  t.state().bank.housesLeft = 5;
  t.state().bank.hotelsLeft = 0;
  EXPECT_TRUE(t.runUntilKeysRunOut(showBoardView));
  EXPECT_EQ(t.textAt(kBoard, 22, 70, 5), "$1234");
  EXPECT_EQ(t.attrAt(kBoard, 22, 70), 0x0F);
  // The count takes two columns and is set to the right, so 5 has a blank in front of it.
  EXPECT_EQ(t.textAt(kBoard, 13, 17, 17), "Houses Avail =  5");
  EXPECT_EQ(t.textAt(kBoard, 14, 17, 17), "Hotels Avail =  0");
  EXPECT_EQ(t.attrAt(kBoard, 13, 17), 0x07);
  EXPECT_FALSE(t.vm.display.blink());  // bright backgrounds for the bars

  // The lines stay after the view, for the next one to overwrite.
  TestGame u;
  allOn(u, 2, 40);
  u.keys({" "});
  u.runUntilKeysRunOut(showBoardView);
  EXPECT_EQ(u.textAt(kBoard, 13, 17, 17), "Houses Avail = 32");
  // Read from one column further left: the amount is set to the right, so $500 covers 71 to 74 and
  // column 70 is blank.
  EXPECT_EQ(u.textAt(kBoard, 22, 69, 6), "  $500");
}

struct UnsoldCase {
  const char* what;
  std::vector<int> kept;          // squares nobody owns; seat 1 owns every other property
  // A bar is 24 cells with the name in the middle; an odd cell left over goes to the left. BALTIC
  // AVENUE has 13 letters and blanks, which leaves 11 blocks: 6 before it and 5 after.
  std::vector<std::string> rows;  // rows 7.. of the list, columns 40 to 63
  std::vector<std::pair<int, int>> nameAttrs;  // (row, attribute) of the first name cell
};

TEST(BoardView, ListsTheFirstTwelveUnsoldPropertiesAsCentredBars) {
  // The 28 squares that can be owned, in ascending order, which is also the order of the list.
  const std::vector<int> properties = {1,  3,  5,  6,  8,  9,  11, 12, 13, 14, 15, 16, 18, 19,
                                       21, 23, 24, 25, 26, 27, 28, 29, 31, 32, 34, 35, 37, 39};
  const UnsoldCase cases[] = {
      {"all 28 unsold: the twelve lowest squares",
       properties,
       {"███MEDITERANEAN AVENUE██", "██████BALTIC AVENUE█████", "████READING RAILROAD████",
        "█████ORIENTAL AVENUE████", "█████VERMONT AVENUE█████", "███CONNECTICUT AVENUE███",
        "████ST. CHARLES PLACE███", "████ELECTRIC COMPANY████", "██████STATES AVENUE█████",
        "█████VIRGINIA AVENUE████", "██PENNSYLVANIA RAILROAD█", "█████ST. JAMES PLACE████"},
       {{7, 0x10}, {9, 0x70}, {10, 0x30}, {13, 0x50}, {18, 0x60}}},
      {"two left, on a bright background",
       {37, 39},
       {"███████PARK PLACE███████", "████████BOARDWALK███████"},
       {{7, 0x90}, {8, 0x90}}},
      {"thirteen left: the last one is not listed",
       {21, 23, 24, 25, 26, 27, 28, 29, 31, 32, 34, 35, 37},
       {"█████KENTUCKY AVENUE████", "█████INDIANA AVENUE█████", "█████ILLINOIS AVENUE████",
        "█████B.& O. RAILROAD████", "█████ATLANTIC AVENUE████", "█████VENTNOR AVENUE█████",
        "███████WATER WORKS██████", "█████MARVIN GARDENS█████", "█████PACIFIC AVENUE█████",
        "██NORTH CAROLINA AVENUE█", "███PENNSYLVANIA AVENUE██", "███████SHORT LINE███████"},
       {{7, 0x40}, {11, 0xE0}, {15, 0x20}}},
      {"none unsold: the list stays empty", {}, {}, {}},
  };
  for (const UnsoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.seats({"ANN", "BOB"});
    // Whatever the case does not keep is sold to seat 1, so the list has to show exactly the kept
    // squares, up to twelve.
    for (int sq : properties) {
      if (std::find(c.kept.begin(), c.kept.end(), sq) == c.kept.end()) t.owns(1, {sq});
    }
    drawBoardPage(t.game);
    EXPECT_TRUE(t.runUntilKeysRunOut(showBoardView));
    // All twelve rows are checked, not just the filled ones: with two left, rows 9 to 18 must be
    // blank, and with none left the whole list.
    for (int n = 1; n <= 12; ++n) {
      const std::string expected =
          n <= static_cast<int>(c.rows.size()) ? c.rows[n - 1] : std::string(24, ' ');
      EXPECT_EQ(t.textAt(kBoard, 6 + n, 40, 24), expected) << "row " << 6 + n;
    }
    for (int n = 1; n <= static_cast<int>(c.rows.size()); ++n) {
      // The bar in the group's colour on black, from its first cell.
      EXPECT_EQ(t.attrAt(kBoard, 6 + n, 40) & 0xF0, 0) << "row " << 6 + n;
    }
    // The name is black on the group's colour, the reverse of the blocks around it, which have
    // that colour as their foreground.
    for (const auto& [row, attr] : c.nameAttrs) {
      const std::string line = t.textAt(kBoard, row, 40, 24);
      // 219 is the full block in code page 437; stepping over the blocks finds the name's first
      // letter. For MEDITERANEAN AVENUE, with three blocks in front, that is column 43.
      int first = 40;
      while (t.vm.display.cell(kBoard, row, first).ch == 219) ++first;
      EXPECT_EQ(t.attrAt(kBoard, row, first), attr) << "row " << row << " " << line;
    }
  }
}

}  // namespace
}  // namespace valdo::test
