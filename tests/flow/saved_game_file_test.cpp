// The saved-game file: what is written, what a written file reads back as, files written by
// hand, and the files that are refused.
#include <gtest/gtest.h>

#include "files/saved_game_format.h"
#include "flow/saved_game.h"
#include "support/game_files.h"
#include "support/harness.h"

namespace valdo::test {
namespace {

// Three seats in the middle of a game: a marked group with a hotel and houses, a mortgage,
// negative cash, a seat in jail with a card, stale holdings slots, changed options.
void middleOfAGame(TestGame& t) {
  // Loading a state built here must pass the reader's cross-checks, so a change to one item often
  // needs another: a deed's owner must match the holdings, and a seat in jail must stand on the
  // jail square.
  t.seats({"ANN", "BOB", "PC"});
  GameState& s = t.state();
  // The order given is the slot order: seat 1's slot 1 holds square 3 and slot 2 holds square 1.
  t.owns(1, {3, 1}).owns(2, {5, 12, 14}).owns(3, {39});
  // An owner code carries the seat and its standing: 10 + seat for a marked group, so 11 is seat
  // 1, and 20 + seat for a mortgage, so 22 on square 12 is seat 2.
  s.deeds[1].ownerCode = 11;
  s.deeds[3].ownerCode = 11;
  // Five buildings stand for a hotel; smaller counts are houses.
  s.deeds[1].buildings = 5;
  s.deeds[3].buildings = 2;
  s.deeds[12].ownerCode = 22;
  t.cash(1, -250).cash(2, 0).cash(3, 40123);
  t.at(1, kJail).at(2, 12).at(3, 39);
  s.players[1].inJail = 1;
  s.players[1].jailThrows = 2;
  s.players[1].jailCards = 1;
  s.players[2].propertyCount = 2;  // 14 was traded away: its slot still holds the square
  s.deeds[14].ownerCode = 0;
  // Seat 3 has one property, so slot 7 is out of use. It must still survive the file, since whole
  // holdings are compared.
  s.players[3].holdings[7] = 21;
  s.freeParkingPot = 725;
  s.bank.housesLeft = 27;
  s.bank.hotelsLeft = 11;
  s.options.set(1, "N");
  s.options.set(5, "-7.5");
  s.options.set(27, "2.2");
  // The file doesn't carry the current player; the loading test relies on this 2 not coming back.
  s.currentPlayer = 2;
}

// Reads the bytes into a game with no seats, so that whatever the result holds beyond a fresh
// setup came from the file. A fault's line number is printed when the outcome isn't the expected
// one.
GameState resumed(const std::string& bytes, bool expectOk = true) {
  TestGame fresh;
  fresh.seats({});
  const auto fault = readSavedGame(bytes, fresh.game.tables, fresh.state());
  EXPECT_EQ(fault.has_value(), !expectOk) << (fault ? fault->line : 0);
  return fresh.state();
}

// Compares what the file carries, and leaves out such things as the current player, which a load
// doesn't restore.
void expectSameGame(const GameState& a, const GameState& b) {
  EXPECT_EQ(a.seatCount, b.seatCount);
  for (int p = 1; p <= kSeats; ++p) {
    const Player& x = a.players[p];
    const Player& y = b.players[p];
    // Names of seats out of play are skipped because they don't survive: five blanks are written
    // for them and an empty name is read back.
    if (p <= a.seatCount) {
      EXPECT_EQ(x.name, y.name) << p;
    }
    EXPECT_EQ(x.cash, y.cash) << p;
    EXPECT_EQ(x.propertyCount, y.propertyCount) << p;
    EXPECT_EQ(x.position, y.position) << p;
    EXPECT_EQ(x.inJail, y.inJail) << p;
    EXPECT_EQ(x.jailThrows, y.jailThrows) << p;
    EXPECT_EQ(x.jailCards, y.jailCards) << p;
    EXPECT_EQ(x.holdings, y.holdings) << p;
  }
  for (int sq = 1; sq <= kSquares; ++sq) {
    // The raw code is compared rather than ownerOf, so that a lost group mark or mortgage shows.
    EXPECT_EQ(a.deeds[sq].ownerCode, b.deeds[sq].ownerCode) << sq;
    EXPECT_EQ(a.deeds[sq].buildings, b.deeds[sq].buildings) << sq;
  }
  EXPECT_EQ(a.tokenAt, b.tokenAt);
  EXPECT_EQ(a.freeParkingPot, b.freeParkingPot);
  EXPECT_EQ(a.options, b.options);
  EXPECT_EQ(a.bank.housesLeft, b.bank.housesLeft);
  EXPECT_EQ(a.bank.hotelsLeft, b.bank.hotelsLeft);
}

TEST(SavedGameFile, IsThreeHundredTwentyLinesInTheConsolesNumberFormat) {
  TestGame t;
  middleOfAGame(t);
  const std::string bytes = writeSavedGame(t.state());
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  const auto lines = splitLines(bytes);
  // The layout, in lines: 5 names, the seat count, 40 building counts, 5 x 40 token-and-slot
  // pairs, 5 seat records, 40 owner codes, the pot, 27 options and the bank's stock: 5 + 1 + 40 +
  // 200 + 5 + 40 + 1 + 27 + 1 = 320. Indexes below count from 0, one less than the line numbers
  // that faults report.
  ASSERT_EQ(lines.size(), 320u);
  // The first line feed must directly follow the first carriage return.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
  EXPECT_EQ(lines[0], "ANN  ");
  // PC is written as it stands, while the humans' names are padded to five.
  EXPECT_EQ(lines[2], "PC");
  EXPECT_EQ(lines[3], "     ");  // seats not in play: five blanks...
  EXPECT_EQ(lines[5], " 3 ");
  EXPECT_EQ(lines[6], " 5 ");  // the hotel on square 1
  EXPECT_EQ(lines[7], " 0 ");
  // For square i and seat p: the token entry and holdings slot i.
  const auto pair = [&](int i, int p) { return lines[46 + (i - 1) * 5 + (p - 1)]; };
  EXPECT_EQ(pair(1, 1), " 0             3 ");   // slot 1 of seat 1 holds square 3, as appended
  // Seats run fastest: square 10, seat 1 is at 46 + 9 * 5 + 0 = 91.
  EXPECT_EQ(pair(10, 1), " 1             0 ");  // seat 1's token stands on the jail
  EXPECT_EQ(pair(3, 2), " 0             14 ");  // a slot beyond the count keeps its square
  EXPECT_EQ(pair(14, 2), " 0             0 ");
  // The fields are cash, property count, position, in jail, throws and cards. They start 14
  // columns apart, a number that isn't negative has a blank where the minus would be, and one
  // blank follows each number.
  EXPECT_EQ(lines[246],
            "-250           2             10            1             2             1 ");
  EXPECT_EQ(lines[248],
            " 40123         1             39            0             0             0 ");
  // ...and their records as at setup.
  EXPECT_EQ(lines[249],
            " 1500          0             40            0             0             0 ");
  EXPECT_EQ(lines[251], " 11 ");
  // Square 2, a community chest, carries code 6; 0 would put it up for sale, and the reader
  // refuses that.
  EXPECT_EQ(lines[252], " 6 ");
  EXPECT_EQ(lines[262], " 22 ");
  EXPECT_EQ(lines[291], " 725 ");
  // Options are texts and are written without the blanks that surround numbers. Option n is at
  // index 291 + n, so option 27 is at 318.
  EXPECT_EQ(lines[292], "N");
  EXPECT_EQ(lines[296], "-7.5");
  EXPECT_EQ(lines[302], ".95");
  EXPECT_EQ(lines[318], "2.2");
  EXPECT_EQ(lines[319], " 27            11 ");
}

TEST(SavedGameFile, AWrittenGameReadsBackAsItWas) {
  struct Case {
    std::vector<std::string> seats;
    const char* what;
  };
  const Case cases[] = {
      {{"ANN", "BOB", "PC"}, "three seats in the middle of a game"},
      {{"ANN", "PC"}, "two seats"},
      {{"A", "BB", "CCC", "DDDD"}, "four humans"},
      {{"ANNA", "B", "CAROL", "D", "PC"}, "five seats"},
  };
  for (const Case& c : cases) {
    TestGame t;
    middleOfAGame(t);
    GameState& s = t.state();
    // The three-seat case keeps the state as built; the others are cut down or extended from it,
    // and must be left consistent or the reader would refuse them.
    if (c.seats.size() != 3) {
      // Same deals, other seats: everything owned by seats beyond the count goes back.
      s.seatCount = static_cast<int>(c.seats.size());
      for (int p = 1; p <= kSeats; ++p) {
        // When the seat is beyond the count, the reference binds to a temporary empty string,
        // which lives as long as the reference does.
        const std::string& n = p <= s.seatCount ? c.seats[p - 1] : "";
        // Humans' names are padded to five before comparing, as the reader returns them: BB
        // becomes BB and three blanks.
        s.players[p].name = n == "PC" ? n : (n + "     ").substr(0, 5);
      }
      for (int sq = 1; sq <= kSquares; ++sq) {
        if (s.ownerOf(sq) > s.seatCount) s.deeds[sq].ownerCode = 0;
        // Buildings left on a square for sale would be moved to the bank's stock on reading, and
        // the comparison would then fail.
        if (s.ownerOf(sq) == 0) s.deeds[sq].buildings = 0;
      }
      for (int p = s.seatCount + 1; p <= kSeats; ++p) {
        // The reader refuses a seat out of play that still has a property count or a token on the
        // board.
        s.players[p].propertyCount = 0;
        for (auto& row : s.tokenAt) row[p] = 0;
      }
      // Added seats need a square to stand on: seat 4 goes to 36 and seat 5 to 35. With two seats
      // the loop does nothing.
      for (int p = 4; p <= s.seatCount; ++p) t.at(p, 40 - p);
    }
    SCOPED_TRACE(c.what);
    expectSameGame(resumed(writeSavedGame(s)), s);
  }
}

TEST(SavedGameFile, NamesComeBackWithoutLeadingBlanksAndFiveWide) {
  TestGame t;
  t.seats({"ANN", "BOB", "CAROL"});
  GameState& s = t.state();
  s.players[1].name = "  AB ";  // leading blanks are lost
  s.players[2].name = "     ";  // a player who typed no name
  s.players[3].name = "AB   ";  // trailing blanks stay
  s.players[4].name = " ";      // a seat that left the game
  s.players[4].cash = 0;
  s.players[4].position = 0;
  const GameState back = resumed(writeSavedGame(s));
  // The two leading blanks are dropped on reading, and the remaining text is filled up again to
  // five.
  EXPECT_EQ(back.players[1].name, "AB   ");
  EXPECT_EQ(back.players[2].name, "     ");
  EXPECT_EQ(back.players[3].name, "AB   ");
  EXPECT_EQ(back.players[4].name, "");
  // Position 0 is accepted here because seat 4 is out of play; a seat in play standing at 0 is
  // refused.
  EXPECT_EQ(back.players[4].position, 0);
  EXPECT_EQ(back.players[5].name, "");
  EXPECT_EQ(back.players[5].cash, 1500);
}

TEST(SavedGameFile, LoadingTakesOnlyWhatTheFileHoldsAndStartsTheGame) {
  TempFolder folder;
  TestGame t;
  middleOfAGame(t);
  t.game.dir = folder.str();
  // A message is already there, so the check after the save proves that success clears it.
  std::string message = "x";
  ASSERT_TRUE(saveGame(t.game, message));
  EXPECT_EQ(message, "");

  TestGame fresh;
  fresh.seats({});
  fresh.game.dir = folder.str();
  // Set to 0 so that a current player taken from somewhere would show; the saved game had 2.
  fresh.state().currentPlayer = 0;
  ASSERT_TRUE(checkSavedGame(fresh.game, message));
  EXPECT_EQ(fresh.state().seatCount, 0);  // the check changes nothing
  ASSERT_TRUE(loadGame(fresh.game));
  expectSameGame(fresh.state(), t.state());
  EXPECT_EQ(fresh.state().gameStarted, "Y");
  // The factor is option 27 made whole: 2.2 gives 2, and the 2.5 saved further down gives 3, so a
  // half goes up.
  EXPECT_EQ(fresh.state().displayTimeFactor, 2);
  EXPECT_EQ(fresh.state().currentPlayer, 0);  // setup makes seat 1 current
  EXPECT_EQ(fresh.state().gameSaved, 0);
  // Loading leaves the file as it was: the same game can be resumed again.
  EXPECT_EQ(readFile(folder / "VALDO.DAT"), writeSavedGame(t.state()));
  t.state().options.set(27, "2.5");
  ASSERT_TRUE(saveGame(t.game, message));
  // This load goes over a game already loaded, not over an empty one.
  ASSERT_TRUE(loadGame(fresh.game));
  EXPECT_EQ(fresh.state().displayTimeFactor, 3);
}

// A file written by hand: the items as the reader takes them, whatever the lines.
TEST(SavedGameFile, AHandWrittenFileIsReadItemByItem) {
  TestGame t;
  middleOfAGame(t);
  const GameState& s = t.state();
  const auto lines = splitLines(writeSavedGame(s));

  {
    SCOPED_TRACE("line feeds alone, numbers without their blanks");
    std::vector<std::string> hand = lines;
    hand[5] = "3";
    // A plus sign is accepted before a number.
    hand[6] = "+5";
    // One blank between numbers is enough; the 14-column spacing matters to the writer alone.
    hand[246] = "-250 2 10 1 2 1";
    hand[291] = "725";
    expectSameGame(resumed(joinLines(hand, "\n")), s);
  }
  {
    SCOPED_TRACE("a carriage return alone ends a line too");
    expectSameGame(resumed(joinLines(lines, "\r")), s);
  }
  {
    SCOPED_TRACE("commas between items, several lines' items on one");
    // The names and the seat count stay on their six lines; the 40 building counts that follow are
    // put on a single one.
    std::vector<std::string> hand(lines.begin(), lines.begin() + 6);
    std::string buildings;
    for (int sq = 1; sq <= 40; ++sq) buildings += std::to_string(s.deeds[sq].buildings) + ",";
    // Without this, the last comma would announce one more item than the 40 squares need.
    buildings.pop_back();
    hand.push_back(buildings);
    // Index 46 is the first token-and-slot pair; the 40 lines before it are what the joined line
    // replaces.
    hand.insert(hand.end(), lines.begin() + 46, lines.end());
    expectSameGame(resumed(joinLines(hand)), s);
  }
  {
    SCOPED_TRACE("the quoted form");
    std::vector<std::string> hand = lines;
    // Blanks ahead of the opening quote are skipped, and the name inside is already five wide.
    hand[0] = "  \"  ANN\"";  // blanks inside the quotes stay
    // What follows the closing quote on the line is dropped, not taken as the next item.
    hand[1] = "\"BOB\" and more";
    hand[318] = "\"2.2\"";
    const GameState back = resumed(joinLines(hand));
    EXPECT_EQ(back.players[1].name, "  ANN");
    EXPECT_EQ(back.players[2].name, "BOB  ");
    EXPECT_EQ(back.options[27], "2.2");
    EXPECT_EQ(back.options[26], s.options[26]);
  }
  {
    SCOPED_TRACE("a short name and a blank one for seats in play are kept five wide");
    std::vector<std::string> hand = lines;
    hand[0] = "AL";
    // An empty line still counts as an item; if it were skipped, PC would move up to seat 2.
    hand[1] = "";
    const GameState back = resumed(joinLines(hand));
    EXPECT_EQ(back.players[1].name, "AL   ");
    EXPECT_EQ(back.players[2].name, "     ");
    EXPECT_EQ(back.players[3].name, "PC");
  }
  {
    SCOPED_TRACE("a text after the pot's trailing blank is still option 1");
    std::vector<std::string> hand = lines;
    hand[291] = " 725      ";
    const GameState back = resumed(joinLines(hand));
    // If the blanks after 725 were taken as an item of their own, option 1 would come out empty
    // and the later options would shift by one.
    EXPECT_EQ(back.options[1], "N");
    EXPECT_EQ(back.options[27], "2.2");
  }
  {
    SCOPED_TRACE("what follows the last item is not read");
    expectSameGame(resumed(joinLines(lines) + "MORE\r\n\x1a"), s);
  }
}

TEST(SavedGameFile, AFileThatFailsAnyCheckIsRefusedWhole) {
  TestGame t;
  middleOfAGame(t);
  const auto lines = splitLines(writeSavedGame(t.state()));
  struct Case {
    int line;  // 1-based line to replace
    std::string text;
    int faultLine;
    const char* what;
  };
  const Case cases[] = {
      {6, " 0 ", 6, "no seats"},
      {6, " 6 ", 6, "six seats"},
      {6, " 2 ", 249, "a seat beyond the count that still holds a deed"},
      {6, "three", 6, "a seat count that is not a number"},
      {6, "", 6, "an empty number"},
      {6, " 3.5 ", 6, "a seat count that is not whole"},
      {7, " 6 ", 7, "six buildings"},
      {7 + 4, " 1 ", 11, "a house on a railroad"},
      {1, "\"ANNABEL\"", 1, "a name longer than five"},
      {1, "\"A,B\"", 1, "a name the file cannot carry back"},
      {293 + 4, "\"1,5\"", 297, "an option the file cannot carry back"},
      {47, " 2             3 ", 47, "a token entry of another seat"},
      {47, " 1             3 ", 47, "a second token of seat 1"},
      {47 + 3, " 4             0 ", 50, "a token of a seat out of play"},
      {47, " 0             41 ", 47, "a holdings slot beyond the board"},
      {47 + 5, " 0             3 ", 52, "a square held twice"},
      {47 + 5, " 0             5 ", 52, "a square held by another seat"},
      {47 + 5, " 0             2 ", 52, "a square that is no property"},
      {247, "-250           1             10            1             2             1 ", 247,
       "a deed missing from the holdings"},
      {247, "-250           2             11            1             2             1 ", 247,
       "in jail but not on the jail square"},
      {247, "-250           2             10            2             2             1 ", 247,
       "in jail 2"},
      {247, "-250           2             10            1             3             1 ", 247,
       "a third throw from jail"},
      {247, "-250           2             10            1             2            -1 ", 247,
       "fewer than no cards"},
      {247, "-100000000     2             10            1             2             1 ", 247,
       "more cash than the game holds"},
      {248, " 0             2             0             0             0             0 ", 248,
       "a seat in play standing nowhere"},
      {250, " 1500          1             40            0             0             0 ", 250,
       "a seat out of play holding a deed"},
      {250, " 1500          0             41            0             0             0 ", 250,
       "a seat out of play beyond the board"},
      {252, " 4 ", 252, "a square owned by a seat out of play"},
      {252 + 4, " 15 ", 256, "a group mark on a railroad"},
      {252 + 1, " 0 ", 253, "community chest for sale"},
      {252 + 39, " 1 ", 291, "GO owned"},
      {252 + 38, " 26 ", 290, "a mortgage code of a seat out of play"},
      {292, "x", 292, "a pot that is not a number"},
      {320, " 27            1E9 ", 320, "more hotels than the game holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> hand = lines;
    hand[c.line - 1] = c.text;
    TestGame fresh;
    fresh.seats({});
    const GameState before = fresh.state();
    const auto fault = readSavedGame(joinLines(hand), fresh.game.tables, fresh.state());
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, SavedGameFault::Kind::kBroken);
    EXPECT_EQ(fault->line, c.faultLine);
    expectSameGame(fresh.state(), before);
    // Names are checked separately here, since with a seat count of 0 expectSameGame compares
    // none.
    EXPECT_EQ(fresh.state().players[1].name, before.players[1].name);
  }
}

// A bankrupt seat's streets may pass back to the bank with their buildings standing, as the
// file allows: they load, and the buildings go back to the bank's stock.
TEST(SavedGameFile, BuildingsOnAStreetForSaleGoBackToTheBank) {
  TestGame t;
  middleOfAGame(t);
  auto lines = splitLines(writeSavedGame(t.state()));
  // Square n's building count is at index 5 + n, so Oriental Avenue is at 11. Both streets still
  // have owner code 0.
  lines[5 + 6] = " 3 ";  // three houses on Oriental Avenue (6), for sale
  lines[5 + 9] = " 5 ";  // a hotel on Connecticut Avenue (9), for sale
  const GameState back = resumed(joinLines(lines));
  EXPECT_EQ(back.deeds[6].buildings, 0);
  EXPECT_EQ(back.deeds[9].buildings, 0);
  // The stock is the file's own figure plus what was taken off the streets: 27 + 3 houses and 11 +
  // 1 hotels.
  EXPECT_EQ(back.bank.housesLeft, 27 + 3);
  EXPECT_EQ(back.bank.hotelsLeft, 11 + 1);
  EXPECT_EQ(back.deeds[1].buildings, 5);  // owned streets keep theirs
  // A house on a railroad is still refused: nothing could have put it there.
  lines[5 + 5] = " 1 ";
  // The changed streets are still in these lines, so the house on square 5 alone turns an accepted
  // file into a refused one.
  resumed(joinLines(lines), false);
}

TEST(SavedGameFile, AShortFileIsRefused) {
  TestGame t;
  middleOfAGame(t);
  const std::string bytes = writeSavedGame(t.state());
  const auto lines = splitLines(bytes);
  // The cuts fall before the first name, after it, among the token-and-slot pairs, and just before
  // the bank's stock, the last line.
  for (std::size_t n : {0u, 1u, 100u, 319u}) {
    std::vector<std::string> part(lines.begin(), lines.begin() + static_cast<long>(n));
    TestGame fresh;
    fresh.seats({});
    const auto fault = readSavedGame(joinLines(part), fresh.game.tables, fresh.state());
    ASSERT_TRUE(fault.has_value()) << n;
    EXPECT_EQ(fault->kind, SavedGameFault::Kind::kShort) << n;
    EXPECT_EQ(fresh.state().seatCount, 0);
  }
  // The last number may end at the end of the file instead of its line end.
  EXPECT_FALSE(readSavedGame(bytes.substr(0, bytes.size() - 3), t.game.tables, t.state()));
  // An option that opens a quote and never closes it swallows the rest of the file.
  std::vector<std::string> hand = lines;
  hand[292] = "\"N";
  const auto fault = readSavedGame(joinLines(hand), t.game.tables, t.state());
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->kind, SavedGameFault::Kind::kShort);
}

TEST(SavedGameFile, TheCheckSaysWhyInTheGamesWords) {
  TempFolder folder;
  TestGame t;
  middleOfAGame(t);
  t.game.dir = folder.str();
  std::string message;
  EXPECT_FALSE(checkSavedGame(t.game, message));
  EXPECT_EQ(message, "NO SAVED GAME FOUND");

  auto lines = splitLines(writeSavedGame(t.state()));
  // 200 of the 320 lines are well formed but end too early, which is reported as incomplete rather
  // than damaged.
  writeFile(folder / "VALDO.DAT", joinLines({lines.begin(), lines.begin() + 200}));
  EXPECT_FALSE(checkSavedGame(t.game, message));
  EXPECT_EQ(message, "THE SAVED GAME IS INCOMPLETE");

  lines[6] = " 9 ";
  writeFile(folder / "VALDO.DAT", joinLines(lines));
  EXPECT_FALSE(checkSavedGame(t.game, message));
  EXPECT_EQ(message, "THE SAVED GAME IS DAMAGED AT LINE 7");
  EXPECT_FALSE(loadGame(t.game));
  // The refused load leaves the running game alone: the hotel is still on square 1.
  EXPECT_EQ(t.state().deeds[1].buildings, 5);

  // One byte over the limit, the file is refused for its size, so the message has no line number.
  writeFile(folder / "VALDO.DAT", std::string(kSavedGameLimit + 1, ' '));
  EXPECT_FALSE(checkSavedGame(t.game, message));
  EXPECT_EQ(message, "THE SAVED GAME IS DAMAGED");

  // The file has to go first, because a folder can't be made under a name in use.
  fs::remove(folder / "VALDO.DAT");
  fs::create_directory(folder / "VALDO.DAT");
  EXPECT_FALSE(checkSavedGame(t.game, message));
  EXPECT_EQ(message, "THE SAVED GAME CAN'T BE READ... VALDO.DAT IS A FOLDER");
  EXPECT_FALSE(loadGame(t.game));
}

TEST(SavedGameFile, TextsTheFileCannotCarryAreNotSaved) {
  // A comma or a carriage return would end the item early, and a quote at the start, even after
  // blanks, would open the quoted form.
  for (const std::string text : {"A,B", "\"AB", "  \"AB", "A\rB"})
    EXPECT_FALSE(fitsSavedGame(text));
  // A quote further inside is an ordinary character, and an empty text still makes an item of its
  // own.
  for (const std::string text : {"A\"B", "", "     ", ".95", "PC"})
    EXPECT_TRUE(fitsSavedGame(text));

  TempFolder folder;
  TestGame t;
  middleOfAGame(t);
  t.game.dir = folder.str();
  std::string message;
  // Written as it is, 5,00 would be read as two items and push the later options along by one.
  t.state().options.set(12, "5,00");
  EXPECT_FALSE(saveGame(t.game, message));
  EXPECT_EQ(message, "CAN'T SAVE THE GAME... OPTION 12 HAS A COMMA OR A QUOTE");
  // Option 12 is put right first, so that the name is the one thing left to refuse.
  t.state().options.set(12, "500");
  t.state().players[2].name = "\"BOB ";
  EXPECT_FALSE(saveGame(t.game, message));
  EXPECT_EQ(message, "CAN'T SAVE THE GAME... THE NAME OF PLAYER 2 HAS A COMMA OR A QUOTE");
  // Both refusals come before any file is made, a temporary one included.
  EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace valdo::test

namespace valdo::test {
namespace {

// The fuzzers start from these: the good ones must read, the broken ones be refused.
TEST(SavedGameFile, TheSeedFilesOfTheFuzzerAreWhatTheirNamesSay) {
  TestGame t;
  int files = 0;
  for (const auto& e :
       fs::directory_iterator(fs::path(VALDO_SOURCE_DIR) / "fuzz/corpus/saved_game")) {
    ++files;
    const std::string name = e.path().filename();
    // Every seed is read into its own copy, so that one file that loads can't affect the next.
    GameState s = t.state();
    const bool refused = readSavedGame(readFile(e.path()), t.game.tables, s).has_value();
    EXPECT_EQ(refused, name.starts_with("broken_")) << name;
  }
  // Without this an empty folder would pass, as the loop would have checked nothing.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace valdo::test
