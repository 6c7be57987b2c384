// The fixed data of the game. Texts are written here in UTF-8, with the Unicode look-alikes of
// the screen's graphic characters, and turned into code page 437 while the tables are built.
// Runs of one character are built with rep() and blanks() so that their lengths are exact and
// can be read off the source.
#include "core/tables.h"

#include <charconv>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace valdo {
namespace {

// The count is of pieces, not bytes: rep("▄", 16) makes 48 bytes of UTF-8, which become 16 screen
// characters once converted. A count of 0 or less gives an empty string.
std::string rep(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The count must not be negative: the cast would turn -1 into a huge size, and the string
// constructor would throw.
std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// Joins its arguments from left to right. Each must convert to a string_view, so literals and
// strings can be mixed, but a single char such as '-' does not compile; that is why one-character
// pieces are written as strings.
template <typename... Parts>
std::string cat(const Parts&... parts) {
  std::string out;
  (out.append(std::string_view(parts)), ...);
  return out;
}

// Puts consecutive textTable entries from `first` on.
void putTexts(Tables& t, int first, std::initializer_list<std::string> utf8Lines) {
  // The length of the list alone decides where a block ends: three lines from 65 fill 65, 66 and
  // 67. Overlap is not checked, so a line too many lands on the first entry of the next block, and
  // the call that runs later wins.
  int entry = first;
  for (const std::string& line : utf8Lines) t.textTable[entry++] = cp437FromUtf8(line);
}

// The position in the list is the square number, with an empty row at 0. A street's rent stands at
// its number of buildings plus one: square 39 with 2 houses takes slot 3, 600. Railroads use slots
// 1 to 4 for the number owned. Group links must close into a ring, such as 6, 8, 9 and back to 6,
// or a walk round the group would not return to its start; 0 means no group. A price of 0 marks a
// square that cannot be owned, and its initial code lies outside the ranges that ownerOf reads as
// seats.
void loadSquares(Tables& t) {
  // name, price, rent {-, unimproved, 1 to 4 houses, hotel}, mortgage value, house cost,
  // next in group, colour, token row, token column, initial code
  t.squares = {{
      {},
      {"MEDITERANEAN AVENUE", 60, {0, 2, 10, 30, 90, 160, 250}, 30, 50, 3, 1, 4, 17, 0},
      {"COMMUNITY CHEST", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 4, 22, 6},
      {"BALTIC AVENUE", 60, {0, 4, 20, 60, 180, 320, 450}, 30, 50, 1, 1, 4, 27, 0},
      {"INCOME TAX", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 4, 32, 8},
      {"READING RAILROAD", 200, {0, 25, 50, 100, 200, 0, 0}, 100, 0, 0, 7, 4, 39, 0},
      {"ORIENTAL AVENUE", 100, {0, 6, 30, 90, 270, 400, 550}, 50, 50, 8, 3, 4, 45, 0},
      {"CHANCE", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 4, 50, 7},
      {"VERMONT AVENUE", 100, {0, 6, 30, 90, 270, 400, 550}, 50, 50, 9, 3, 4, 55, 0},
      {"CONNECTICUT AVENUE", 120, {0, 8, 40, 100, 300, 450, 600}, 60, 50, 6, 3, 4, 60, 0},
      {"IN JAIL", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 4, 73, 10},
      {"ST. CHARLES PLACE", 140, {0, 10, 50, 150, 450, 625, 750}, 70, 100, 13, 5, 6, 65, 0},
      {"ELECTRIC COMPANY", 150, {0, 0, 0, 0, 0, 0, 0}, 75, 0, 0, 7, 7, 65, 0},
      {"STATES AVENUE", 140, {0, 10, 50, 150, 450, 625, 750}, 70, 100, 14, 5, 8, 65, 0},
      {"VIRGINIA AVENUE", 160, {0, 12, 60, 180, 500, 700, 900}, 80, 100, 11, 5, 9, 65, 0},
      {"PENNSYLVANIA RAILROAD", 200, {0, 25, 50, 100, 200, 0, 0}, 100, 0, 0, 7, 12, 65, 0},
      {"ST. JAMES PLACE", 180, {0, 14, 70, 200, 550, 750, 950}, 90, 100, 18, 6, 15, 65, 0},
      {"COMMUNITY CHEST", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 16, 65, 6},
      {"TENNESSE AVENUE", 180, {0, 14, 70, 200, 550, 750, 950}, 90, 100, 19, 6, 17, 65, 0},
      {"NEW YORK AVENUE", 200, {0, 16, 80, 220, 600, 800, 1000}, 100, 100, 16, 6, 18, 65, 0},
      {"FREE PARKING", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 20, 73, 16},
      {"KENTUCKY AVENUE", 220, {0, 18, 90, 250, 700, 875, 1050}, 110, 150, 23, 4, 20, 60, 0},
      {"CHANCE", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 20, 55, 7},
      {"INDIANA AVENUE", 220, {0, 18, 90, 250, 700, 875, 1050}, 110, 150, 24, 4, 20, 50, 0},
      {"ILLINOIS AVENUE", 240, {0, 20, 100, 300, 750, 925, 1100}, 120, 150, 21, 4, 20, 45, 0},
      {"B.& O. RAILROAD", 200, {0, 25, 50, 100, 200, 0, 0}, 100, 0, 0, 7, 20, 39, 0},
      {"ATLANTIC AVENUE", 260, {0, 22, 110, 330, 800, 975, 1150}, 130, 150, 27, 14, 20, 32, 0},
      {"VENTNOR AVENUE", 260, {0, 22, 110, 330, 800, 975, 1150}, 130, 150, 29, 14, 20, 27, 0},
      {"WATER WORKS", 150, {0, 0, 0, 0, 0, 0, 0}, 75, 0, 0, 7, 20, 22, 0},
      {"MARVIN GARDENS", 280, {0, 24, 120, 360, 850, 1025, 1200}, 140, 150, 26, 14, 20, 17, 0},
      {"GO TO JAIL", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 20, 13, 17},
      {"PACIFIC AVENUE", 300, {0, 26, 130, 390, 900, 1100, 1275}, 150, 200, 32, 2, 18, 13, 0},
      {"NORTH CAROLINA AVENUE",
       300,
       {0, 26, 130, 390, 900, 1100, 1275},
       150,
       200,
       34,
       2,
       17,
       13,
       0},
      {"COMMUNITY CHEST", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 16, 13, 6},
      {"PENNSYLVANIA AVENUE", 320, {0, 28, 150, 450, 1000, 1200, 1400}, 160, 200, 31, 2, 15, 13, 0},
      {"SHORT LINE", 200, {0, 25, 50, 100, 200, 0, 0}, 100, 0, 0, 7, 12, 13, 0},
      {"CHANCE", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 9, 13, 7},
      {"PARK PLACE", 350, {0, 35, 175, 500, 1100, 1300, 1500}, 175, 200, 39, 9, 8, 13, 0},
      {"LUXURY TAX", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 7, 13, 18},
      {"BOARDWALK", 400, {0, 50, 200, 600, 1400, 1700, 2000}, 200, 200, 37, 9, 6, 13, 0},
      {".", 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 7, 4, 13, 19},
  }};
}

// Slot 0 stays empty so that the text lines count from 1. The strings are taken by value and moved
// in, which spares a second copy.
Card card(std::string line1, std::string line2, std::string line3, int amount) {
  return Card{{"", std::move(line1), std::move(line2), std::move(line3)}, amount};
}

// The list position is the card number, 1 to 16, so inserting a card renumbers those after it. The
// amount is signed, -50 to pay and 50 to receive. It is 0 where the card has no fixed sum, as with
// $50 from every player, which depends on the number of players. A line without text holds ".".
void loadCards(Tables& t) {
  t.communityChest = {{
      {},
      card("DOCTOR'S FEE", "PAY $50", ".", -50),
      card("GRAND OPERA OPENING", "COLLECT $50", "FROM EVERY PLAYER", 0),
      card("INCOME TAX REFUND", "COLLECT $20", ".", 20),
      card("PAY SCHOOL TAX", "OF $150", ".", -150),
      card("YOU ARE ASSESSED", "FOR STREET REPAIRS", "$40 PER HOUSE $115 PER HOTEL", 0),
      card("RECEIVE FOR SERVICES", "$25", ".", 25),
      card("LIFE INSURANCE MATURES", "COLLECT $100", ".", 100),
      card("BANK ERROR", "IN YOUR FAVOR", "COLLECT $200", 200),
      card("YOU HAVE WON 2ND PRIZE", "IN A BEAUTY CONTEST", "COLLECT $10", 10),
      card("GET OUT", "OF JAIL FREE", ".", 0),
      card("GO TO JAIL", "GO DIRECTY TO JAIL", "DO NOT PASS GO", 0),
      card("PAY HOSPITAL", "$100", ".", -100),
      card("AVANCE TO GO", "(COLLECT $200)", ".", 200),
      card("FROM SALE OF STOCK", "YOU GET $45", ".", 45),
      card("XMAS FUND MATURES", "COLLECT $100", ".", 100),
      card("YOU INHERIT", "$100", ".", 100),
  }};
  // Numbered 1 to 16 in the same way. Card 14 has its 200 in the amount, while cards 3 and 7,
  // which pay only if GO is passed, have 0. Cards 5 and 16 give the same order in different
  // spelling.
  t.chance = {{
      {},
      card("AVANCE TO NEAREST UTILITY", "IF OWNED THROW DICE AND",
           "PAY OWNER 10 TIMES THE AMT THROWN", 0),
      card("AVANCE TO BOARDWALK", ".", ".", 0),
      card("ADVANCE TO ST. CHARLES", "PLACE", "IF YOU PASS GO COLLECT $200", 0),
      card("BANK PAYS YOU", "DIVIDEND OF $50", ".", 50),
      card("AVANCE TO THE NEAREST", "RAILROAD AND PAY OWNER", "TWICE THE RENTAL HE IS DUE", 0),
      card("GET OUT OF JAIL", "FREE", ".", 0),
      card("TAKE A RIDE ON THE", "READING", "IF YOU PASS GO COLLECT $200", 0),
      card("YOUR BUILDING AND LOAN", "MATURES", "COLLECT $150", 150),
      card("MAKE GENERAL REPAIRS ON ALL", "YOUR PROPERTY", "HOUSES $25 - HOTELS $100", 0),
      card("ADVANCE TO ILLINOIS", "AVENUE", ".", 0),
      card("YOU HAVE BEEN ELECTED CHAIRMAN", "OF THE BOARD", "PAY EACH PLAYER $50", 0),
      card("PAY POOR TAX", "OF $15", ".", -15),
      card("GO BACK", "3 SPACES", ".", 0),
      card("ADVANCE TO GO", "(COLLECT $200)", ".", 200),
      card("GO DIRECTLY TO JAIL", "DO NOT PASS GO", "DO NOT COLLECT $200", 0),
      card("ADVANCE TO THE NEAREST", "RAILROAD AND PAY OWNER", "TWICE THE RENTAL HE IS DUE", 0),
  }};
}

// The row number is the option's index, so a row added in the middle would shift the meaning of
// all later ones. Defaults are text, just like typed values: "2.2" in row 27 is rounded to a
// display time factor of 2. A heading of "-" stands for an option outside the headed groups.
void loadOptions(Tables& t) {
  struct Option {
    const char* heading;
    const char* label;
    const char* defaultText;
  };
  const Option options[kOptions + 1] = {
      {},
      {"-", "Pause at GO", "Y"},
      {"-", "Player Cash start value", "1500"},
      {"-", "Number of Houses start value", "32"},
      {"-", "Number of Hotels start value", "12"},
      {"PC buy property factors", "Cash threshold", "100"},
      {"PC buy property factors", "Unsold Houses", "32"},
      {"PC buy property factors", "Unsold Hotels", "12"},
      {"PC initiated trade factors", "Owned properties", "8"},
      {"PC initiated trade factors", "Random factor", ".10"},
      {"PC initiated trade factors", "Valdorin percentage", ".50"},
      {"PC initiated un-mortgage factors", "Random factor", ".95"},
      {"PC initiated un-mortgage factors", "Cash threshold 1", "500"},
      {"PC initiated un-mortgage factors", "Cash threshold 2", "700"},
      {"PC initiated un-mortgage factors", "Unsold Houses", "16"},
      {"PC initiated un-mortgage factors", "Unsold Hotels", "9"},
      {"-", "Cash deal trade factor", "2"},
      {"-", "Free Park replentish value", "500"},
      {"-", "Collect rent while in jail", "N"},
      {"-", "PC can buy passed up prop", "Y"},
      {"PC init buy houses fact", "Random factor", ".95"},
      {"PC init buy houses fact", "Cash threshold 1", "400"},
      {"PC init buy houses fact", "Cash threshold 2", "700"},
      {"PC init buy houses fact", "Cash threshold 3", "2000"},
      {"PC init buy houses fact", "Unsold Houses", "16"},
      {"PC init buy houses fact", "Unsold Hotels", "9"},
      {"PC init buy houses fact", "Buys threshold", "3"},
      {"-", "Display time factor", "2.2"},
  };
  // Row 0 holds null pointers, from which no string may be made, so the copy starts at 1.
  for (int i = 1; i <= kOptions; ++i) {
    t.optionHeadings[i] = options[i].heading;
    t.optionLabels[i] = options[i].label;
    t.optionDefaults[i] = options[i].defaultText;
  }
}

// One row of a die: seven characters with a pip at each of the given columns (1 to 7).
std::string pipRow(std::initializer_list<int> pipColumns) {
  std::string row;
  // Each column is looked up in the list, so the order of the list does not matter and an empty
  // list gives seven blanks. {2, 6} gives a blank, a pip, three blanks, a pip and a blank.
  for (int column = 1; column <= 7; ++column) {
    bool pip = false;
    for (int c : pipColumns) pip = pip || c == column;
    row += pip ? "■" : " ";
  }
  // Converted only when complete, since "■" takes three bytes in UTF-8 but one on the screen.
  return cp437FromUtf8(row);
}

// Slots 1 to 3 are the rows from top to bottom, and slot 0 is empty. The pips of the rows add up
// to the face: 5 is 2 + 1 + 2.
void loadDice(Tables& t) {
  t.diceFace[1] = {"", pipRow({}), pipRow({4}), pipRow({})};
  t.diceFace[2] = {"", pipRow({2}), pipRow({}), pipRow({6})};
  t.diceFace[3] = {"", pipRow({2}), pipRow({4}), pipRow({6})};
  t.diceFace[4] = {"", pipRow({2, 6}), pipRow({}), pipRow({2, 6})};
  t.diceFace[5] = {"", pipRow({2, 6}), pipRow({4}), pipRow({2, 6})};
  t.diceFace[6] = {"", pipRow({2, 6}), pipRow({2, 6}), pipRow({2, 6})};
}

// Draws pictures 1 to 11 line by line. Lines not set here, such as 1 to 3 of picture 1, keep their
// default value. No line is wider than 24 characters, the inner width of the title deed frame in
// loadTexts, and new lines should keep to that.
void loadPictures(Tables& t) {
  // The colour is an index into colorMap and not a colour itself: 55 stands for 55 - 41 = 14, or
  // for 7 after applyMonochrome. The text is converted here, so the callers can pass UTF-8.
  auto line = [&t](int picture, int lineNumber, int colorIndex, const std::string& utf8) {
    t.deedPicture[picture][lineNumber] = PictureLine{colorIndex, cp437FromUtf8(utf8)};
  };

  // Community chest: a chest.
  line(1, 4, 53, cat(blanks(4), rep("▄", 16)));
  // Each row of the chest is 16 characters after the margin of 4, here 1 + 1 + 12 + 1 + 1; a row
  // with another sum would break the right wall.
  line(1, 5, 53, cat(blanks(4), "█", "░", rep("─", 12), "░", "█"));
  line(1, 6, 53, cat(blanks(4), "█", "░", blanks(5), "«", "»", blanks(5), "░", "█"));
  line(1, 7, 53, cat(blanks(4), rep("▀", 16)));

  // Chance: a large question mark.
  line(2, 3, 45, cat(blanks(7), rep("█", 10)));
  line(2, 4, 45, cat(blanks(7), rep("▀", 2), blanks(6), rep("█", 2)));
  line(2, 5, 45, cat(blanks(9), rep("▄", 6), rep("█", 2)));
  line(2, 6, 45, cat(blanks(9), rep("█", 2), rep("▀", 6)));
  line(2, 7, 45, cat(blanks(9), rep("█", 2)));
  line(2, 8, 45, cat(blanks(9), rep("▄", 2)));
  line(2, 9, 45, cat(blanks(9), rep("▀", 2)));

  // Railroad: the rent lines, a locomotive and the mortgage value.
  line(3, 1, 41, "  RENT             $25");
  // The rents are typed text that repeats slots 1 to 4 of the railroad rents in loadSquares: 25,
  // 50, 100 and 200. A change there does not reach this picture, nor does one to the mortgage
  // value.
  line(3, 2, 41, "  If 2 RR's         50");
  line(3, 3, 41, "  If 3 RR's        100");
  line(3, 4, 41, "  If 4 RR's        200");
  line(3, 5, 41, cat(blanks(7), rep("▄", 4)));
  line(3, 6, 41, cat(blanks(8), rep("█", 2), blanks(5), rep("█", 5)));
  line(3, 7, 41, cat(blanks(6), "▄", rep("█", 12)));
  line(3, 8, 41,
       cat(blanks(4), rep("▄", 2), rep("█", 2), "▀", rep("█", 2), rep("▀", 4), rep("█", 2)));
  line(3, 9, 41, "  Mortgage Value  $100  ");
  line(3, 10, 41, " ");

  // Jail bars with "JUST VISITING".
  const std::string bars =
      cat(blanks(5), "│", blanks(2), "│", blanks(2), "│", blanks(2), "│", blanks(2), "│");
  line(4, 3, 50, cat(blanks(4), rep("▄", 15)));
  // Three rows share one string, so the bars line up. They stand at columns 6, 9, 12, 15 and 18,
  // inside the slabs above and below, which cover columns 5 to 19.
  line(4, 4, 50, bars);
  line(4, 5, 50, bars);
  line(4, 6, 50, bars);
  line(4, 7, 50, cat(blanks(4), rep("▀", 15)));
  line(4, 8, 41, "     JUST VISITING");

  // Electric company: the utility lines, a light bulb and the mortgage value.
  line(5, 2, 41, "  One Utility; 4X dice");
  line(5, 3, 41, "  2 Utilities; 10X dice");
  // The doubled backslash is one character on the screen; count it as one when lining this row up
  // with those below.
  line(5, 4, 55, "       \\        /");
  line(5, 5, 55, cat(blanks(7), "-", blanks(1), rep("█", 6), blanks(1), "-"));
  line(5, 6, 55, cat(blanks(7), "-", blanks(1), "▐", rep("█", 4), "▌", blanks(1), "-"));
  line(5, 7, 55, cat(blanks(8), "/", blanks(1), rep("█", 4), blanks(1), "\\"));
  line(5, 8, 41, cat(blanks(10), rep("▓", 4)));
  // Repeats the mortgage value that both utilities have in loadSquares. Picture 7 spells it out
  // again, so a new value has to go into both pictures too.
  line(5, 10, 41, "  Mortgage Value  $75");

  // Free Parking: a car.
  line(6, 4, 45, cat(blanks(9), rep("▄", 7)));
  line(6, 5, 45, cat(blanks(9), rep("█", 2), rep("▄", 3), rep("█", 2)));
  line(6, 6, 45, cat(blanks(8), rep("█", 4), "O", rep("█", 4)));
  line(6, 7, 45, cat(blanks(9), "█", blanks(5), "█"));

  // Water works: the utility lines, a tap and the mortgage value.
  line(7, 1, 41, "  One Utility; 4X dice");
  line(7, 2, 41, "  2 Utilities; 10X dice");
  line(7, 3, 41, cat(blanks(10), rep("▄", 5)));
  line(7, 4, 41, cat(blanks(12), "█"));
  line(7, 5, 41, cat(blanks(6), "█", rep("▄", 4), rep("█", 3), rep("▄", 3)));
  line(7, 6, 41, cat(blanks(6), "█", rep("▀", 8), rep("█", 2)));
  line(7, 7, 41, cat(blanks(15), rep("▀", 2)));
  line(7, 9, 41, "  Mortgage Value  $75");
  line(7, 10, 41, " ");

  // The word JAIL in block letters.
  line(8, 4, 42,
       cat(blanks(5), rep("▄", 3), blanks(1), rep("▄", 4), blanks(1), "▄", blanks(1), "▄"));
  line(8, 5, 42,
       cat(blanks(6), "█", blanks(2), "█", blanks(2), "█", blanks(1), "█", blanks(1), "█"));
  line(8, 6, 42,
       cat(blanks(4), "▄", blanks(1), "█", blanks(2), "█", rep("▀", 2), "█", blanks(1), "█",
           blanks(1), "█"));
  line(8, 7, 42,
       cat(blanks(4), rep("▀", 3), blanks(2), "▀", blanks(2), "▀", blanks(1), "▀", blanks(1),
           rep("▀", 4)));

  // Luxury tax: a ring and "PAY $75".
  line(9, 3, 55, cat(blanks(9), "\\", blanks(1), "|", blanks(1), "/"));
  line(9, 4, 55, cat(blanks(9), "▄", rep("▓", 3), "▄"));
  line(9, 5, 55, cat(blanks(8), "█", blanks(5), "█"));
  line(9, 6, 55, cat(blanks(8), "█", blanks(5), "█"));
  line(9, 7, 55, cat(blanks(9), rep("▀", 5)));
  line(9, 8, 41, "        PAY $75");

  // GO: the block letters, the salary lines and an arrow.
  line(10, 3, 45, cat(blanks(6), rep("▄", 6), blanks(1), rep("▄", 7)));
  // G keeps to columns 7 to 12 and O to columns 14 to 20. G is open on the right in this row, so
  // the six blanks are its five empty columns and the gap between the letters.
  line(10, 4, 45, cat(blanks(6), "█", blanks(6), "█", blanks(5), "█"));
  line(10, 5, 45, cat(blanks(6), "█", blanks(2), rep("▀", 2), "█", blanks(1), "█", blanks(5), "█"));
  line(10, 6, 45, cat(blanks(6), "█", rep("▄", 4), "█", blanks(1), "█", rep("▄", 5), "█"));
  line(10, 7, 45, blanks(20));
  line(10, 8, 41, "   COLLECT $200 SALARY");
  line(10, 9, 41, "       AS YOU PASS");
  line(10, 10, 45, "   ------------------>");

  // Income tax.
  line(11, 4, 41, cat(blanks(11), "■"));
  line(11, 5, 41, "        PAY  10%");
  line(11, 6, 41, "           OR");
  line(11, 7, 41, "          $200");
}

// Fills three screens of 21 lines each: entries 1 to 21, 22 to 42 and 43 to 63. The empty strings
// at the ends count as lines and keep the next screen at its number. A 22nd line in the first
// screen would go to entry 22 and be overwritten by the next call.
void loadHelpScreens(Tables& t) {
  // The notice.
  putTexts(t, 1,
           {
               "",
               "This program may be copied and given away freely.  Share it with anyone who",
               "enjoys the game, but please pass it on whole and unchanged, and never charge",
               "anything for it.",
               "",
               "The program is meant as an opponent for people who play the board game.  It",
               "keeps the bank, moves the tokens, reads the cards and collects the rent, and",
               "it can take a seat at the table itself.",
               "",
               "The program uses the extra display memory of the color graphics adapter to",
               "keep the game board and the game options on display pages of their own.  On",
               "a monochrome monitor not all features are available: the board view and the",
               "game options screen cannot be shown.",
               "",
               "Comments and suggestions are welcome.  Please send them in the way that is",
               "described in the README file which comes with the program.",
               "",
               "Thank you, and enjoy the game.",
               "",
               "",
               "",
           });

  putTexts(t, 22,
           {
               "",
               "Up to 4 people can play. The rules are the same as the board valdorin game.",
               "The game is played by using the function keys and by answering questions as",
               "they appear.  Yes/No answers can be entered with just a Y or N.  When you",
               "complete repetitious functions such as buying houses, you can return to the",
               "ready mode by hitting the enter key.",
               "",
               "If you would like to change the characteristics of the game you can do so by",
               "pressing the <Ctrl><F1> keys.  The program will display a screen which will",
               "enable you to change game options.  This feature is only available if you ",
               "have a color graphics adapter board.",
               "",
               "Change the game options to reflect the characteristics of the type of game you",
               "like to play, or to make the computer play at a different level of difficulty.",
               "However, I caution you that there is no significant editing done on the factors",
               "that you enter.",
               "",
               "The function keys and their uses are listed on the following screen.  A",
               "function key menu will also appear during the game to remind you of their uses.",
               "",
               "",
           });

  // The function keys described here, apart from Ctrl F1, also appear in the menu texts at entries
  // 118 and 119, so a changed key has to be changed in both.
  putTexts(t, 43,
           {
               "",
               "     <CTRL><F1> - Game Options.  Used to change the game rules or the level of",
               "            difficulty.  (for color graphic adapters only)",
               "     <F1> - Next Player.  This can be used to look forward at the other players",
               "            and their properties.  This is useful when getting ready to trade.",
               "     <F2> - Buy Houses.  This is used when you wish to buy houses or hotels.",
               "            It can only be used on your turn and after you have played.",
               "     <F3> - Roll.  This is used to roll the dice and move.",
               "     <F4> - Mortgage Property. This can be used to mortgage property or",
               "            houses at any time during the game to aquire cash.",
               "     <F5> - Trade.  This is used to initiate a trade of property with",
               "            another player.  It can be used any time during the game.",
               "     <F6> - Un-mortgage. This is used to buy back the mortgage from the",
               "            bank for any mortgaged property that you have title to.",
               "     <F7> - Board.  This is used to look at the game board , player positions,",
               "            and game statistics such as the number of unsold houses and unsold",
               "            properties.  (for color graphic adapters only)",
               "     <F9> - Sound. This is a toggle to turn the sound on or off.",
               "     <F10> - End. This is used to end the game. The PC will compute who",
               "             the winner is.  An option is provided to save the current game.",
               "",
           });
}

void loadOptionsScreen(Tables& t) {
  // Fills entries 69 to 89. Options 1 to 15 stand on the left and 16 to 27 on the right, in the
  // order of loadOptions. Headings take lines of their own, so option 5 is on the seventh line,
  // not the sixth. The labels are written out a second time here and must be kept in step with
  // loadOptions.
  putTexts(t, 69,
           {
               "",
               "Pause at GO                                Cash deal trade factor",
               "Player Cash start value                    Free Park replentish value",
               "Number of Houses start value               Collect rent while in jail",
               "Number of Hotels start value               PC can buy passed up prop",
               "PC buy property factors                    PC init buy houses fact",
               "       Cash threshold                             Random factor",
               "       Unsold Houses                              Cash threshold 1",
               "       Unsold Hotels                              Cash threshold 2",
               "PC initiated trade factors                        Cash threshold 3",
               "       Owned properties                           Unsold Houses",
               "       Random factor                              Unsold Hotels",
               "       Valdorin percentage                        Buys threshold",
               "PC initiated un-mortgage factors           Display time factor",
               "       Random factor",
               "       Cash threshold 1",
               "       Cash threshold 2",
               "       Unsold Houses",
               "       Unsold Hotels",
               "                            Press <Enter> to Continue",
               "                       Press <Esc> to return to game mode",
           });
}

// Fills entries 90 to 99 with ten row patterns. The board's labels reach down to row 22, so an
// entry's place in this list is not its screen row.
void loadBoardFrame(Tables& t) {
  // Columns 1 to 63 of the rows of squares along the top and bottom edges: the corner of 14
  // columns, four squares, the railroad of 7 columns and four more squares.
  const std::string squaresRow =
      cat("║", blanks(14), "│", blanks(4), "│", blanks(4), "│", blanks(4), "│", blanks(4), "│",
          blanks(7), "│", blanks(4), "│", blanks(4), "│", blanks(4), "│", blanks(4));
  // Each pattern is 80 characters wide. In the rows of squares, the first 63 are 15 for the edge
  // and corner, 20 for four squares with their lines, 8 for the railroad and 20 again; a line, 15
  // columns and the right edge add 17.
  putTexts(t, 90,
           {
               cat("╔", rep("═", 14), "╤", rep("═", 4), "╤", rep("═", 4), "╤", rep("═", 4), "╤",
                   rep("═", 4), "╤", rep("═", 7), "╤", rep("═", 4), "╤", rep("═", 4), "╤",
                   rep("═", 4), "╤", rep("═", 4), "╤", rep("═", 15), "╗"),
               cat(squaresRow, "│", blanks(15), "║"),
               // The jail box inside the corner square.
               cat(squaresRow, "├", rep("─", 11), "┐", blanks(3), "║"),
               cat(squaresRow, "│", blanks(11), "│", blanks(3), "║"),
               cat("╟", rep("─", 14), "┼", rep("─", 4), "┴", rep("─", 4), "┴", rep("─", 4), "┴",
                   rep("─", 4), "┴", rep("─", 7), "┴", rep("─", 4), "┴", rep("─", 4), "┴",
                   rep("─", 4), "┴", rep("─", 4), "┼", rep("─", 11), "┴", rep("─", 3), "╢"),
               cat("║", blanks(14), "│", blanks(4), "Players", blanks(17), "Unsold Property",
                   blanks(4), "│", blanks(15), "║"),
               cat("╟", rep("─", 14), "┤", blanks(47), "├", rep("─", 15), "╢"),
               cat("║", blanks(14), "│", blanks(47), "│", blanks(15), "║"),
               cat("╟", rep("─", 14), "┼", rep("─", 4), "┬", rep("─", 4), "┬", rep("─", 4), "┬",
                   rep("─", 4), "┬", rep("─", 7), "┬", rep("─", 4), "┬", rep("─", 4), "┬",
                   rep("─", 4), "┬", rep("─", 4), "┼", rep("─", 15), "╢"),
               cat("╚", rep("═", 14), "╧", rep("═", 4), "╧", rep("═", 4), "╧", rep("═", 4), "╧",
                   rep("═", 4), "╧", rep("═", 7), "╧", rep("═", 4), "╧", rep("═", 4), "╧",
                   rep("═", 4), "╧", rep("═", 4), "╧", rep("═", 15), "╝"),
           });
}

// Lists the texts on the board with row, column and colour, and stores each label as four
// consecutive entries. The 64 labels take entries 122 to 377, right up to the texts that loadTexts
// puts at 378.
void loadBoardLabels(Tables& t) {
  struct Label {
    int row;
    int column;
    int color;
    std::string text;
  };
  // The short bar goes with street names on the left and right sides, where 11 characters and 3
  // blocks make 14; the long one fills the 4 columns of a street on the top or bottom edge.
  const std::string bar3 = rep("█", 3);
  const std::string bar4 = rep("█", 4);
  const std::vector<Label> labels = {
      {2, 5, 4, "GO"},
      {3, 2, 7, "Collect $200"},
      {4, 2, 7, "------->"},
      {2, 17, 1, "METR"},
      {4, 17, 1, bar4},
      {2, 22, 14, "COMM"},
      {3, 22, 14, "CHST"},
      {2, 27, 1, "BALT"},
      {4, 27, 1, bar4},
      {2, 32, 7, "INCM"},
      {3, 32, 7, "TAX "},
      {2, 37, 7, "READING"},
      {3, 37, 7, "  R-R  "},
      {2, 45, 3, "ORNT"},
      {4, 45, 3, bar4},
      {2, 50, 4, "CHAN"},
      {3, 50, 4, " ?  "},
      {2, 55, 3, "VRMT"},
      {4, 55, 3, bar4},
      {2, 60, 3, "CONN"},
      {4, 60, 3, bar4},
      {2, 66, 7, "JUST VISITING"},
      {4, 68, 1, "JAIL"},
      {6, 65, 5, bar3 + " ST CHARLES"},
      {7, 65, 7, "    ELECTRIC CO"},
      {8, 65, 5, bar3 + " STATES AVE"},
      {9, 65, 5, bar3 + " VIRGINIA"},
      {11, 65, 7, "   PENNSYLVANIA"},
      {13, 65, 7, "       R-R"},
      {15, 65, 6, bar3 + " ST JAMES PL"},
      {16, 65, 14, "    COMM CHEST"},
      {17, 65, 6, bar3 + " TENNESEE"},
      {18, 65, 6, bar3 + " NEW YORK"},
      {21, 65, 4, "  FREE PARKING"},
      {20, 60, 4, bar4},
      {22, 60, 4, "KNTK"},
      {22, 55, 4, "CHAN"},
      {21, 55, 4, " ?  "},
      {20, 50, 4, bar4},
      {22, 50, 4, "IND."},
      {20, 45, 4, bar4},
      {22, 45, 4, "ILL."},
      {21, 37, 7, " B & O"},
      {22, 37, 7, "  R-R"},
      {20, 32, 14, bar4},
      {22, 32, 14, "ATLN"},
      {20, 27, 14, bar4},
      {22, 27, 14, "VENT"},
      {21, 22, 7, "WATR"},
      {22, 22, 7, "WORK"},
      {20, 17, 14, bar4},
      {22, 17, 14, "MARV"},
      {20, 2, 1, "GO TO JAIL"},
      {21, 2, 7, "--------->"},
      {18, 2, 2, "PACIFIC AVE" + bar3},
      {17, 2, 2, "N. CAROLINA" + bar3},
      {16, 2, 14, "COMM CHEST    "},
      {15, 2, 2, "PENN. AVE. " + bar3},
      {11, 2, 7, " SHORT LINE   "},
      {13, 2, 7, "     R-R      "},
      {9, 2, 4, "CHANCE ?"},
      {8, 2, 9, "PARK PLACE " + bar3},
      {7, 2, 7, "LUXURY TAX"},
      {6, 2, 9, "BOARDWALK  " + bar3},
  };
  int entry = 122;
  for (const Label& label : labels) {
    // The table holds only text, so the numbers are stored as decimal digits. Tables::label reads
    // the four entries back in this order, so a change of order must be made in both.
    t.textTable[entry++] = std::to_string(label.row);
    t.textTable[entry++] = std::to_string(label.column);
    t.textTable[entry++] = std::to_string(label.color);
    t.textTable[entry++] = cp437FromUtf8(label.text);
  }
}

// Fills the text table in blocks that touch without a gap: 1 to 63 help, 64, 65 to 67, 68, 69 to
// 89 options, 90 to 99 board frame, 100 to 121, 122 to 377 board labels, then 378 and 379. A block
// that grows by a line runs into the next, and all numbers after it would have to move, including
// the base in Tables::label.
void loadTexts(Tables& t) {
  loadHelpScreens(t);
  putTexts(t, 64, {"Press any key to continue..."});
  // The box is 7 characters wide inside, the width of a die row from pipRow.
  putTexts(t, 65,
           {
               cat("┌", rep("─", 7), "┐"),
               cat("│", blanks(7), "│"),
               cat("└", rep("─", 7), "┘"),
           });
  putTexts(t, 68, {"PRESS ANY KEY TO CONTINUE"});
  loadOptionsScreen(t);
  loadBoardFrame(t);
  putTexts(t, 100,
           {
               "now have $$###### and ",
               rep("█", 4),
               // The street card.
               "        RENT $##        ",
               " With 1 House      $### ",
               " With 2 Houses     #### ",
               " With 3 Houses     #### ",
               " With 4 Houses     #### ",
               " With HOTEL $####       ",
               " Mortgage Value  $###   ",
               " Houses cost  $### each ",
               "Hotels, $###  + 4 houses",
               // The frame of the title deed card.
               cat("╔", rep("═", 24), "╗"),
               cat("║", blanks(24), "║"),
               cat("╚", rep("═", 24), "╝"),
               // The pieces of the holdings listing's frame.
               "┌",
               "┐",
               "│",
               cat("└", rep("─", 38), "┘"),
               "1-Nxt  2-Buy Houses  3-Roll  4-Mor  5-Trade  6-Un-Mor           9-Snd  10-End",
               "7-Board",
               " have a net worth of $$######-",
               "PC",
           });
  loadBoardLabels(t);
  // The first entry after the labels: 122 + 4 * 64 = 378. With one label more, this call would
  // overwrite its row and column.
  putTexts(t, 378, {"I NOW HAVE $#######", "YOU NOW HAVE $#######"});
}

// Reads the leading digits and stops at the first other character, so "1-Nxt" gives 1. Text that
// does not start with a number, even one with a space in front, leaves the value at 0, and no
// error is reported.
int decimal(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

BoardLabel Tables::label(int k) const {
  // Labels count from 1: k = 1 starts at 122, where the first label has its row, and k = 64 starts
  // at 374. A k of 0 would read the menu texts at 118 to 121 as a label, and 65 would run past the
  // last label.
  const int first = 118 + 4 * k;
  return BoardLabel{decimal(textTable[first]), decimal(textTable[first + 1]),
                    decimal(textTable[first + 2]), textTable[first + 3]};
}

// Builds the complete tables and returns them by value. The loaders fill separate members, so
// their order does not matter here; only within loadTexts do the blocks share one table.
Tables loadTables() {
  Tables t;
  loadSquares(t);
  // Entries 41 to 56 stand for colours 0 to 15, so the pictures' index 45 gives colour 4.
  for (int c = 0; c <= 15; ++c) t.colorMap[41 + c] = c;
  loadCards(t);
  loadOptions(t);
  loadDice(t);
  loadPictures(t);
  loadTexts(t);
  return t;
}

// Changes tables that loadTables has already filled; loading them again would bring the colours
// back. Every picture colour becomes 7 and every square's colour 0. The colours of the board
// labels are text entries and stay as they are.
void applyMonochrome(Tables& tables) {
  for (int entry = 41; entry <= 56; ++entry) tables.colorMap[entry] = 7;
  for (int s = 1; s <= kSquares; ++s) tables.squares[s].color = 0;
}

}  // namespace valdo
