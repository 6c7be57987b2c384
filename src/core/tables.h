#pragma once
// The fixed data of the game: squares, card decks, option defaults, dice faces, the pictures of
// the special squares and the numbered screen texts. Every text is held in code page 437, the
// character set of the screen. Tables are indexed from 1 as the game counts; index 0 is unused.
#include <array>
#include <string>

#include "core/option_numbers.h"

namespace valdo {

struct Square {
  std::string name;
  int price = 0;
  std::array<int, 7> rent{};  // [1] unimproved, [2..5] one to four houses, [6] hotel
  int mortgageValue = 0;
  int houseCost = 0;
  int groupNext = 0;  // next square of the colour group, 0 for none
  int color = 7;      // screen colour of the group
  int tokenRow = 0;   // token spot on the board page
  int tokenColumn = 0;
  int initialCode = 0;  // ownerCode of a new game
};

struct Card {
  std::array<std::string, 4> line;  // [1..3]
  int amount = 0;
};

struct PictureLine {
  int colorIndex = 41;  // a colorMap entry number, 41..56
  std::string text;
};

struct BoardLabel {
  int row = 0;
  int column = 0;
  int color = 0;
  std::string text;
};

constexpr int kSquares = 40;

constexpr int kTextEntries = 379;
constexpr int kLabels = 64;

struct Tables {
  std::array<Square, kSquares + 1> squares;
  // Entries 41..56: the colour shown where the game asks for colour c through the map
  // (entry 41 + c). Entries 0..40 are unused.
  std::array<int, 57> colorMap{};
  std::array<Card, 17> communityChest;
  std::array<Card, 17> chance;
  std::array<std::string, kOptions + 1> optionDefaults;
  std::array<std::string, kOptions + 1> optionLabels;
  std::array<std::string, kOptions + 1> optionHeadings;     // "-" where an option has none
  std::array<std::array<std::string, 4>, 7> diceFace;       // [face 1..6][row 1..3], 7 chars
  std::array<std::array<PictureLine, 11>, 12> deedPicture;  // [picture 1..11][line 1..10]
  std::array<std::string, kTextEntries + 1> textTable;

  // Board label k (1..64), read from its four textTable entries (118 + 4k onwards).
  BoardLabel label(int k) const;
};

// The entries of the text table that the code prints by number.
namespace text {
inline constexpr int kPressAnyKeyToContinue = 64;  // "Press any key to continue..."
inline constexpr int kDieTop = 65;                 // a die's frame: top, side, bottom
inline constexpr int kDieSide = 66;
inline constexpr int kDieBottom = 67;
inline constexpr int kPressAnyKey = 68;  // "PRESS ANY KEY TO CONTINUE"
inline constexpr int kBoardRow = 91;     // the board page: a row of squares, a rule, the foot
inline constexpr int kBoardRule = 98;
inline constexpr int kBoardFoot = 99;
inline constexpr int kListingCash = 100;   // "now have $$###### and "
inline constexpr int kCardFrameTop = 111;  // the deed card's frame: top, side, bottom
inline constexpr int kCardFrameSide = 112;
inline constexpr int kCardFrameBottom = 113;
inline constexpr int kListingFrameTopLeft = 114;  // the listing's frame
inline constexpr int kListingFrameTopRight = 115;
inline constexpr int kListingFrameSide = 116;
inline constexpr int kListingFrameBottom = 117;
inline constexpr int kMenuLine = 118;        // the function-key menu on row 25
inline constexpr int kMenuBoard = 119;       // its "7-Board", on a colour display only
inline constexpr int kNetWorth = 120;        // " have a net worth of $$######-"
inline constexpr int kComputerName = 121;    // "PC"
inline constexpr int kComputerNowHas = 378;  // "I NOW HAVE $#######"
}  // namespace text

// Builds every table. Cannot fail.
Tables loadTables();

// On a monochrome display every map entry shows colour 7 and every square's colour is 0.
void applyMonochrome(Tables& tables);

}  // namespace valdo
