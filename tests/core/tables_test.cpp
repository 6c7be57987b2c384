/*
 * Loads the game's tables and compares them with literal samples and with rules that tie entries
 * together: closed colour-group rings, mortgage values of half the price, frame lines whose
 * junctions meet. Squares, cards, options and text entries are numbered from 1. Texts are stored
 * as CP437 bytes, one per screen cell, so widths are measured on the raw strings and contents are
 * compared after conversion to UTF-8. The token test goes furthest: it rebuilds the board screen
 * from frame lines and labels and looks up each square's token cell in it.
 */
#include "core/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace valdo {
namespace {

class TablesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the tables are loaded afresh and the
  // monochrome test can alter its copy without affecting the others.
  Tables t = loadTables();

  std::string text(int entry) const { return utf8FromCp437(t.textTable[entry]); }
};

bool isRailroad(int s) {
  return s == 5 || s == 15 || s == 25 || s == 35;
}
// Utilities drop out because their rents are all zero; railroads are excluded by number, whatever
// their rent[1] holds.
bool isStreet(const Tables& t, int s) {
  return t.squares[s].rent[1] != 0 && !isRailroad(s);
}

TEST_F(TablesTest, GroupNextFormsOneClosedRingPerColourGroup) {
  // Follows groupNext and records each square arrived at, not the starting one. A closed ring
  // therefore ends with the start: walk(9, 3) gives 6, 8, 9.
  auto walk = [&](int from, int steps) {
    std::vector<int> visited;
    for (int s = from; steps-- > 0;) visited.push_back(s = t.squares[s].groupNext);
    return visited;
  };
  EXPECT_EQ(walk(9, 3), (std::vector<int>{6, 8, 9}));
  EXPECT_EQ(walk(37, 2), (std::vector<int>{39, 37}));

  const struct {
    int color;
    std::vector<int> members;
  } groups[] = {{1, {1, 3}},       {3, {6, 8, 9}},     {5, {11, 13, 14}}, {6, {16, 18, 19}},
                {4, {21, 23, 24}}, {14, {26, 27, 29}}, {2, {31, 32, 34}}, {9, {37, 39}}};
  int grouped = 0;
  for (const auto& group : groups) {
    for (int start : group.members) {
      std::vector<int> ring = walk(start, static_cast<int>(group.members.size()));
      // This has to be checked before the sort, which destroys the walking order. Afterwards the
      // sorted ring must equal the member list, so a square visited twice shows up as a missing
      // member.
      EXPECT_EQ(ring.back(), start) << "ring from " << start << " does not close";
      std::sort(ring.begin(), ring.end());
      EXPECT_EQ(ring, group.members) << "ring from " << start;
      EXPECT_EQ(t.squares[start].color, group.color) << "square " << start;
      ++grouped;
    }
  }
  for (int s = 1; s <= kSquares; ++s) {
    if (t.squares[s].groupNext == 0) {
      EXPECT_EQ(t.squares[s].color, 7) << "square " << s;
    }
    // Works in both directions: a street without a ring fails, and so does a railroad, utility or
    // special square that has a link.
    EXPECT_EQ(t.squares[s].groupNext != 0, isStreet(t, s)) << "square " << s;
  }
  // Two groups of two and six of three make 22, counted once per starting square.
  EXPECT_EQ(grouped, 22);
}

TEST_F(TablesTest, SquaresWithoutHouseRents) {
  // GO is stored as square 40, at the end of the board, not as square 0.
  const Square& go = t.squares[40];
  EXPECT_EQ(go.name, ".");
  EXPECT_EQ(go.price, 0);
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(go.rent[r], 0);

  for (int s : {12, 28}) {
    EXPECT_EQ(t.squares[s].price, 150) << s;
    EXPECT_EQ(t.squares[s].mortgageValue, 75) << s;
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(t.squares[s].rent[r], 0) << s;
  }
  for (int s : {5, 15, 25, 35}) {
    const Square& rr = t.squares[s];
    EXPECT_EQ(rr.price, 200) << s;
    EXPECT_EQ(rr.mortgageValue, 100) << s;
    EXPECT_EQ(rr.houseCost, 0) << s;
    EXPECT_EQ(rr.groupNext, 0) << s;
  }
}

TEST_F(TablesTest, StreetFigures) {
  // Unimproved rent is slot 1 and hotel rent slot 6 of the six rents, so MEDITERANEAN AVENUE runs
  // from 2 to 250.
  const struct {
    int square;
    const char* name;
    int price;
    int unimproved;
    int hotel;
    int mortgage;
    int houseCost;
  } cases[] = {
      {1, "MEDITERANEAN AVENUE", 60, 2, 250, 30, 50},
      {18, "TENNESSE AVENUE", 180, 14, 950, 90, 100},
      {32, "NORTH CAROLINA AVENUE", 300, 26, 1275, 150, 200},
      {39, "BOARDWALK", 400, 50, 2000, 200, 200},
  };
  for (const auto& c : cases) {
    const Square& sq = t.squares[c.square];
    EXPECT_EQ(sq.name, c.name);
    EXPECT_EQ(sq.price, c.price) << c.name;
    EXPECT_EQ(sq.rent[1], c.unimproved) << c.name;
    EXPECT_EQ(sq.rent[6], c.hotel) << c.name;
    EXPECT_EQ(sq.mortgageValue, c.mortgage) << c.name;
    EXPECT_EQ(sq.houseCost, c.houseCost) << c.name;
  }
  for (int s = 1; s <= kSquares; ++s) {
    if (t.squares[s].price != 0) {
      // Doubling the mortgage value avoids integer division, which would let an odd price pass:
      // 151 / 2 is 75, but 75 * 2 is not 151.
      EXPECT_EQ(t.squares[s].mortgageValue * 2, t.squares[s].price) << "square " << s;
    }
  }
}

TEST_F(TablesTest, InitialCodesMarkOnlyTheSpecialSquares) {
  // Pairs of square and starting code. None of the codes ends in 1 to 4, so the last digit of a
  // special square's code cannot be mistaken for one of four seats.
  const int special[][2] = {{2, 6}, {17, 6},  {33, 6},  {7, 7},   {22, 7},  {36, 7},
                            {4, 8}, {10, 10}, {20, 16}, {30, 17}, {38, 18}, {40, 19}};
  std::set<int> specialSquares;
  for (const auto& [square, code] : special) {
    EXPECT_EQ(t.squares[square].initialCode, code) << "square " << square;
    EXPECT_EQ(t.squares[square].price, 0) << "square " << square;
    specialSquares.insert(square);
  }
  for (int s = 1; s <= kSquares; ++s) {
    // The reverse check: a square outside the list must start at code 0 and have a price, so a new
    // special square has to be added above.
    if (!specialSquares.contains(s)) {
      EXPECT_EQ(t.squares[s].initialCode, 0) << "square " << s;
      EXPECT_GT(t.squares[s].price, 0) << "square " << s;
    }
  }
}

TEST_F(TablesTest, CardTextsAndAmounts) {
  // A negative amount is paid and a positive one received. It is 0 where the card only moves the
  // player or the sum depends on the game, as with repairs charged per house and hotel.
  const struct {
    bool chance;
    int number;
    const char* line1;
    const char* line2;
    const char* line3;
    int amount;
  } cases[] = {
      {false, 1, "DOCTOR'S FEE", "PAY $50", ".", -50},
      {false, 5, "YOU ARE ASSESSED", "FOR STREET REPAIRS", "$40 PER HOUSE $115 PER HOTEL", 0},
      {false, 11, "GO TO JAIL", "GO DIRECTY TO JAIL", "DO NOT PASS GO", 0},
      {false, 13, "AVANCE TO GO", "(COLLECT $200)", ".", 200},
      {false, 16, "YOU INHERIT", "$100", ".", 100},
      {true, 1, "AVANCE TO NEAREST UTILITY", "IF OWNED THROW DICE AND",
       "PAY OWNER 10 TIMES THE AMT THROWN", 0},
      {true, 2, "AVANCE TO BOARDWALK", ".", ".", 0},
      {true, 12, "PAY POOR TAX", "OF $15", ".", -15},
      {true, 16, "ADVANCE TO THE NEAREST", "RAILROAD AND PAY OWNER", "TWICE THE RENTAL HE IS DUE",
       0},
  };
  for (const auto& c : cases) {
    const Card& card = c.chance ? t.chance[c.number] : t.communityChest[c.number];
    SCOPED_TRACE(testing::Message() << (c.chance ? "chance " : "community chest ") << c.number);
    EXPECT_EQ(card.line[1], c.line1);
    EXPECT_EQ(card.line[2], c.line2);
    EXPECT_EQ(card.line[3], c.line3);
    EXPECT_EQ(card.amount, c.amount);
  }
  for (int n = 1; n <= 16; ++n) {
    for (int l = 1; l <= 3; ++l) {
      // An unused line holds "." and not an empty string, so emptiness here means an entry was not
      // filled.
      EXPECT_FALSE(t.communityChest[n].line[l].empty()) << n;
      EXPECT_FALSE(t.chance[n].line[l].empty()) << n;
    }
  }
}

TEST_F(TablesTest, OptionDefaultsLabelsAndHeadings) {
  // Defaults are compared as text, numbers included: ".10" must keep its exact form, and "0.1"
  // would fail. A heading of "-" stands where an option has none.
  const struct {
    int index;
    const char* defaultText;
    const char* label;
    const char* heading;
  } cases[] = {
      {1, "Y", "Pause at GO", "-"},
      {2, "1500", "Player Cash start value", "-"},
      {5, "100", "Cash threshold", "PC buy property factors"},
      {9, ".10", "Random factor", "PC initiated trade factors"},
      {15, "9", "Unsold Hotels", "PC initiated un-mortgage factors"},
      {17, "500", "Free Park replentish value", "-"},
      {18, "N", "Collect rent while in jail", "-"},
      {23, "2000", "Cash threshold 3", "PC init buy houses fact"},
      {27, "2.2", "Display time factor", "-"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.optionDefaults[c.index], c.defaultText) << "option " << c.index;
    EXPECT_EQ(t.optionLabels[c.index], c.label) << "option " << c.index;
    EXPECT_EQ(t.optionHeadings[c.index], c.heading) << "option " << c.index;
  }
  for (int i = 1; i <= kOptions; ++i) {
    EXPECT_FALSE(t.optionDefaults[i].empty()) << "option " << i;
    EXPECT_FALSE(t.optionLabels[i].empty()) << "option " << i;
    EXPECT_FALSE(t.optionHeadings[i].empty()) << "option " << i;
  }
}

TEST_F(TablesTest, DiceFacesShowTheirValueInPips) {
  // The cast matters: where char is signed, byte 254 is a negative char and would never equal the
  // plain int 254.
  const char pip = static_cast<char>(254);
  for (int face = 1; face <= 6; ++face) {
    int pips = 0;
    for (int row = 1; row <= 3; ++row) {
      const std::string& r = t.diceFace[face][row];
      ASSERT_EQ(r.size(), 7u) << "face " << face << " row " << row;
      for (char c : r) {
        EXPECT_TRUE(c == ' ' || c == pip) << "face " << face << " row " << row;
        // The comparison adds 1 for a pip and 0 for a blank; face 5 gets 2 + 1 + 2 over its three
        // rows.
        pips += c == pip;
      }
    }
    EXPECT_EQ(pips, face);
  }
  EXPECT_EQ(utf8FromCp437(t.diceFace[5][1]), " ■   ■ ");
  EXPECT_EQ(utf8FromCp437(t.diceFace[5][2]), "   ■   ");
}

TEST_F(TablesTest, DieAndCardFrames) {
  EXPECT_EQ(text(65), "┌───────┐");
  EXPECT_EQ(text(66), "│       │");
  EXPECT_EQ(text(67), "└───────┘");
  EXPECT_EQ(text(111), "╔════════════════════════╗");
  EXPECT_EQ(text(112), "║                        ║");
  EXPECT_EQ(text(113), "╚════════════════════════╝");
  EXPECT_EQ(text(114), "┌");
  EXPECT_EQ(text(115), "┐");
  EXPECT_EQ(text(116), "│");
  EXPECT_EQ(t.textTable[117].size(), 40u);
  // One box-drawing character takes three bytes in UTF-8, so substr(0, 3) picks out just the
  // corner.
  EXPECT_EQ(text(117).substr(0, 3), "└");
  for (int entry = 102; entry <= 110; ++entry) {
    EXPECT_EQ(t.textTable[entry].size(), 24u) << "street card line " << entry;
  }
}

TEST_F(TablesTest, BoardFrameLinesFillTheRowAndMeetAtTheJunctions) {
  for (int entry = 90; entry <= 99; ++entry) {
    EXPECT_EQ(t.textTable[entry].size(), 80u) << "frame line " << entry;
  }
  // Screen columns counted from 1, twelve of them, matching the twelve characters in each string
  // below. Moving a vertical line means changing its column here and in all the frame entries it
  // crosses.
  const int junctions[] = {1, 16, 21, 26, 31, 36, 44, 49, 54, 59, 64, 80};
  const struct {
    int entry;
    const char* atJunctions;
  } lines[] = {
      {90, "╔╤╤╤╤╤╤╤╤╤╤╗"}, {91, "║││││││││││║"}, {92, "║│││││││││├║"},
      {93, "║││││││││││║"}, {98, "╟┼┬┬┬┬┬┬┬┬┼╢"}, {99, "╚╧╧╧╧╧╧╧╧╧╧╝"},
  };
  for (const auto& line : lines) {
    std::string seen;
    for (int column : junctions) {
      appendUtf8(seen,
                 cp437ToUnicode(static_cast<std::uint8_t>(t.textTable[line.entry][column - 1])));
    }
    EXPECT_EQ(seen, line.atJunctions) << "frame line " << line.entry;
  }
  // The jail box in the top right corner and the panel between the side columns.
  auto at = [&](int entry, int column, int length) {
    return utf8FromCp437(t.textTable[entry].substr(column - 1, length));
  };
  // Thirteen cells from column 64 end at column 76, where the next line has its bar and the line
  // after that its "┴", 12 cells past column 64.
  EXPECT_EQ(at(92, 64, 13), "├───────────┐");
  EXPECT_EQ(at(93, 76, 1), "│");
  EXPECT_EQ(at(94, 64, 17), "┼───────────┴───╢");
  EXPECT_EQ(at(95, 21, 7), "Players");
  EXPECT_EQ(at(95, 45, 15), "Unsold Property");
  EXPECT_EQ(at(96, 16, 1) + at(96, 64, 1), "┤├");
  EXPECT_EQ(at(97, 16, 1) + at(97, 64, 1), "││");
}

TEST_F(TablesTest, BoardLabels) {
  // A label has one colour for its bar and its name together; label 24 uses 5, the colour of the
  // group with squares 11, 13 and 14.
  const struct {
    int k;
    int row;
    int column;
    int color;
    const char* text;
  } cases[] = {
      {1, 2, 5, 4, "GO"},
      {5, 4, 17, 1, "████"},
      {22, 2, 66, 7, "JUST VISITING"},
      {24, 6, 65, 5, "███ ST CHARLES"},
      {34, 21, 65, 4, "  FREE PARKING"},
      {57, 16, 2, 14, "COMM CHEST    "},
      {64, 6, 2, 9, "BOARDWALK  ███"},
  };
  for (const auto& c : cases) {
    const BoardLabel label = t.label(c.k);
    EXPECT_EQ(label.row, c.row) << "label " << c.k;
    EXPECT_EQ(label.column, c.column) << "label " << c.k;
    EXPECT_EQ(label.color, c.color) << "label " << c.k;
    EXPECT_EQ(utf8FromCp437(label.text), c.text) << "label " << c.k;
  }
  // These two checks pin both ends of the label data: entries 122 to 377 are 256 strings, which is
  // four for each of 64 labels. Label 1 starts with its row, kept as text, and label 64 ends with
  // its wording.
  EXPECT_EQ(t.textTable[122], "2");
  EXPECT_EQ(t.textTable[377], t.label(64).text);
}

// Lays the frame and the labels out as the board page does and checks that every token spot
// falls on a cell of its street's colour bar, or on a blank cell for the other squares.
TEST_F(TablesTest, TokenSpotsLieOnColourBarsOrBlankCells) {
  std::vector<int> frameEntries = {90, 91, 92, 93, 94, 95};
  // These twelve lines are screen rows 7 to 18. Entry 96, with the side junctions, falls on rows
  // 10 and 14; the rest are plain 97. With six lines before and five after, the frame has 23 rows.
  for (int k = 2; k <= 13; ++k) frameEntries.push_back(k == 5 || k == 9 ? 96 : 97);
  for (int entry : {98, 91, 91, 91, 99}) frameEntries.push_back(entry);
  ASSERT_EQ(frameEntries.size(), 23u);

  // The blank row at index 0 lets label and token rows index directly from 1. Columns have no such
  // filler, hence the - 1 in the accesses below.
  std::vector<std::string> cells(1, std::string(80, ' '));
  for (int entry : frameEntries) cells.push_back(t.textTable[entry]);
  std::vector<std::vector<int>> colors(cells.size(), std::vector<int>(80, 15));
  for (int k = 1; k <= kLabels; ++k) {
    const BoardLabel label = t.label(k);
    // Stops the test before the loop below can write past the 80 cells of a row. Label 24 starts
    // at column 65 with 14 characters, so 64 + 14 = 78 fits.
    ASSERT_LE(label.column - 1 + static_cast<int>(label.text.size()), 80) << "label " << k;
    for (std::size_t i = 0; i < label.text.size(); ++i) {
      // Labels overwrite the frame, so they must be laid after it, and where two overlap the later
      // one wins.
      cells[label.row][label.column - 1 + i] = label.text[i];
      colors[label.row][label.column - 1 + i] = label.color;
    }
  }

  const char fullBlock = static_cast<char>(219);
  for (int s = 1; s <= kSquares; ++s) {
    const Square& sq = t.squares[s];
    const char c = cells[sq.tokenRow][sq.tokenColumn - 1];
    if (isStreet(t, s)) {
      EXPECT_EQ(c, fullBlock) << "square " << s;
      // Finding a block is not enough: the colour must match too, or a token placed on the bar of
      // another group would pass.
      EXPECT_EQ(colors[sq.tokenRow][sq.tokenColumn - 1], sq.color) << "square " << s;
    } else {
      EXPECT_EQ(c, ' ') << "square " << s;
    }
  }
}

TEST_F(TablesTest, PictureLinesFitTheCard) {
  for (int p = 1; p <= 11; ++p) {
    for (int l = 1; l <= 10; ++l) {
      const PictureLine& line = t.deedPicture[p][l];
      EXPECT_LE(line.text.size(), 24u) << "picture " << p << " line " << l;
      // Colour indexes point into colorMap, where entry 41 + c stands for colour c, so 41 to 56
      // covers colours 0 to 15 and 53 means colour 12.
      EXPECT_GE(line.colorIndex, 41) << "picture " << p << " line " << l;
      EXPECT_LE(line.colorIndex, 56) << "picture " << p << " line " << l;
    }
  }
  auto picture = [&](int p, int l) { return utf8FromCp437(t.deedPicture[p][l].text); };
  EXPECT_EQ(picture(1, 6), "    █░     «»     ░█");
  EXPECT_EQ(t.deedPicture[1][6].colorIndex, 53);
  EXPECT_EQ(picture(3, 9), "  Mortgage Value  $100  ");
  EXPECT_EQ(picture(3, 10), " ");
  EXPECT_EQ(picture(5, 4), "       \\        /");
  EXPECT_EQ(picture(9, 3), "         \\ | /");
  EXPECT_EQ(picture(10, 6), "      █▄▄▄▄█ █▄▄▄▄▄█");
  EXPECT_EQ(t.deedPicture[10][10].colorIndex, 45);
  // Lines a picture leaves out are empty, in the first map colour.
  EXPECT_EQ(picture(1, 1), "");
  // An omitted line still needs index 41 and not 0, or it would fall outside the range checked
  // above.
  EXPECT_EQ(t.deedPicture[1][1].colorIndex, 41);
  EXPECT_EQ(picture(5, 9), "");
}

TEST_F(TablesTest, ScreenTexts) {
  // Help lines and options screen lines are printed with a line end after each; a full
  // 80-column line would push the next one down a row.
  for (int entry = 1; entry <= 89; ++entry) {
    // The limit is strict, unlike the frame lines from entry 90 on, which are exactly 80 wide.
    EXPECT_LT(t.textTable[entry].size(), 80u) << "entry " << entry;
  }
  EXPECT_EQ(text(22), "");
  EXPECT_EQ(text(23),
            "Up to 4 people can play. The rules are the same as the board valdorin game.");
  EXPECT_EQ(text(31), "enable you to change game options.  This feature is only available if you ");
  EXPECT_EQ(text(43), "");
  EXPECT_EQ(text(52), "            houses at any time during the game to aquire cash.");
  EXPECT_EQ(text(63), "");
  EXPECT_EQ(text(64), "Press any key to continue...");
  EXPECT_EQ(text(68), "PRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(text(69), "");
  // The wording of option 1 also stands in optionLabels, so renaming an option means changing both
  // tables.
  EXPECT_EQ(text(70), "Pause at GO                                Cash deal trade factor");
  EXPECT_EQ(text(89), "                       Press <Esc> to return to game mode");
  EXPECT_EQ(text(100), "now have $$###### and ");
  EXPECT_EQ(text(101), "████");
  EXPECT_EQ(text(120), " have a net worth of $$######-");
  EXPECT_EQ(text(121), "PC");
  EXPECT_EQ(text(378), "I NOW HAVE $#######");
  EXPECT_EQ(text(379), "YOU NOW HAVE $#######");
}

TEST_F(TablesTest, MonochromeShowsEverythingInOneColour) {
  for (int c = 0; c <= 15; ++c) EXPECT_EQ(t.colorMap[41 + c], c);
  // Changes the tables in place, so the one-to-one colour map has to be checked before this call.
  // Afterwards all squares share colour 0, and the colour no longer tells one group from another.
  applyMonochrome(t);
  for (int entry = 41; entry <= 56; ++entry) EXPECT_EQ(t.colorMap[entry], 7) << entry;
  for (int s = 1; s <= kSquares; ++s) EXPECT_EQ(t.squares[s].color, 0) << "square " << s;
}

}  // namespace
}  // namespace valdo
