// What the game screen shows at every wait: the listing's header follows the cash, results stay
// up for their pause, typing shows a cursor, and the table page gives back the screen it covered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "debt/bankruptcy.h"
#include "debt/debt_fixture.h"
#include "debt/raise_cash.h"
#include "flow/main_loop.h"
#include "support/page_golden.h"
#include "support/pause_watch.h"
#include "turn/land.h"
#include "views/board_view.h"
#include "views/listing.h"
#include "views/table_page.h"

namespace valdo::test {
namespace {

void raiseDebt(Game& g) {
  raiseCash(g, RaiseMode::debt);
}
// As the F4 key runs it.
void raiseVoluntarily(Game& g) {
  raiseCash(g, RaiseMode::voluntary);
}

class CallbackPresenter final : public Presenter {
 public:
  std::function<void(const Display&)> onPresent;
  void present(const Display& display) override {
    if (onPresent) onPresent(display);
  }
};

// A twin of t's game on the same display, keys, clock and numbers, whose every wait is seen.
struct SeenGame {
  explicit SeenGame(TestGame& t)
      : machine{t.vm.display, t.vm.keyboard, t.vm.speaker, t.vm.clock, t.vm.random, seen},
        game(machine) {
    game.tables = t.game.tables;
    game.state = t.game.state;
    game.dir = t.game.dir;
  }
  bool run(const std::function<void(Game&)>& step) {
    try {
      step(game);
    } catch (const KeysExhausted&) {
      return true;
    }
    return false;
  }
  CallbackPresenter seen;
  Machine machine;
  Game game;
};

std::string rowText(const Display& d, int page, int row, int col, int len) {
  std::string out;
  for (int c = col; c < col + len; ++c) out += static_cast<char>(d.cell(page, row, c).ch);
  return out;
}

struct CashCase {
  const char* what;
  int from;
  int d1, d2;
  std::vector<double> card;  // the draw of a card, when the square has one
  std::vector<std::string> keys;
};

// At every wait of a turn, the header shows the cash the seat has at that moment, however it
// changed: rent and GO in one move, a money card, the Free Parking pot, the income tax.
TEST(GameScreen, TheHeaderShowsTheTrueCashAtEveryWait) {
  const CashCase cases[] = {
      {"GO passed, then rent", 38, 1, 2, {}, {" "}},
      {"community chest pays $20", 14, 1, 2, {2.5 / 16}, {}},
      {"free parking pot", 17, 1, 2, {}, {}},
      {"income tax $200", 1, 1, 2, {}, {"Y"}},
  };
  for (const CashCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.seats({"ANN", "BOB"}).owns(2, {1}).at(1, c.from);
    t.state().freeParkingPot = 300;
    t.dice(c.d1, c.d2);
    for (double r : c.card) t.randoms({r});
    for (const std::string& k : c.keys) t.keys({k});
    SeenGame g(t);
    drawListing(g.game);
    std::vector<int> shown;
    std::vector<std::string> wrong;
    g.seen.onPresent = [&](const Display& d) {
      const int cash = g.game.state.players[1].cash;
      const std::string header = rowText(d, 0, 1, 41, 38);
      if (header.find("$" + std::to_string(cash) + " and") == std::string::npos) {
        wrong.push_back(std::to_string(cash) + ": " + header);
      }
      if (shown.empty() || shown.back() != cash) shown.push_back(cash);
    };
    EXPECT_TRUE(g.run(playOneTurn));  // the turn ends at the end-of-turn prompt
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_GE(shown.size(), 2u) << shown.front()
                                << t.messageArea();  // the cash did change during the turn
  }
}

TEST(GameScreen, ABankruptcyIsHeldAndThePayerWhoLeftGetsNoCashLine) {
  TestGame t;
  t.seats({"ANN", "BOB", "CY"}).owns(2, {39}).cash(1, 10).at(1, 39);
  t.state().currentSquare = 39;
  drawBoardPage(t.game);
  const WatchedRun run = runWatchingPauses(t, landOnSquare);
  EXPECT_FALSE(run.keysRanOut);
  bool held = false;
  for (const SeenPause& p : run.pauses) {
    held = held || (p.units == 2000 * t.state().displayTimeFactor &&
                    p.messageArea.find("ANN   YOU ARE BROKE!!!!") != std::string::npos &&
                    p.messageArea.find("YOU ARE OUT OF THE GAME... SORRY..") != std::string::npos);
    EXPECT_EQ(p.messageArea.find("NOW HAVE"), std::string::npos) << p.messageArea;
  }
  EXPECT_TRUE(held) << [&] {
    std::string out;
    for (const SeenPause& p : run.pauses)
      out += std::to_string(p.units) + "\n" + p.messageArea + "\n--\n";
    return out;
  }();
  EXPECT_EQ(t.messageArea().find("NOW HAVE"), std::string::npos) << t.messageArea();
  ASSERT_EQ(t.state().seatCount, 2);

  // The board view lists the seats as they are now.
  t.keys({" "});
  showBoardView(t.game);
  EXPECT_EQ(t.textAt(1, 7, 17, 23), " 1  BOB                ");
  EXPECT_EQ(t.textAt(1, 8, 17, 23), " 2  CY                 ");
  EXPECT_EQ(t.textAt(1, 9, 17, 23), std::string(23, ' '));
}

// The pauses of a run, each as its length in pause units of the display time factor 1 and
// the message area it held.
std::string pausesSeen(const WatchedRun& run, int factor) {
  std::string out;
  for (const SeenPause& p : run.pauses) {
    out += std::to_string(p.units / factor) + "\n" + p.messageArea + "--\n";
  }
  return out;
}

// Whether the pauses held, in this order (others between them), areas with these lengths and
// texts.
struct Held {
  long units;
  std::vector<std::string> texts;
};
bool heldInOrder(const WatchedRun& run, int factor, const std::vector<Held>& expected) {
  std::size_t next = 0;
  for (const SeenPause& p : run.pauses) {
    if (next == expected.size()) break;
    const Held& h = expected[next];
    bool all = p.units == h.units * factor;
    for (const std::string& text : h.texts)
      all = all && p.messageArea.find(text) != std::string::npos;
    if (all) ++next;
  }
  return next == expected.size();
}

// What decides a game stands on the screen before what follows it: the rent that ends a game
// of two, the rent that puts a seat of three out, and every step of the computer's raising of
// cash, each for its pause.
TEST(GameScreen, TheDebtThatDecidesIsHeldBeforeWhatFollows) {
  struct Case {
    const char* what;
    std::vector<std::string> seats;
    std::vector<Held> held;
  };
  const Case cases[] = {
      {"two seats: the rent ends the game",
       {"ANN", "PC"},
       {{2000, {"AH HA.. I OWN BOARDWALK", "YOU OWE ME   $50"}}}},
      {"three seats: the rent puts the computer out",
       {"ANN", "CY", "PC"},
       {{2000, {"OWNS BOARDWALK", "I OWE CY      $50"}},
        {2000, {"PC YOU ARE BROKE!!!!", "YOU ARE OUT OF THE GAME... SORRY.."}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    if (c.seats.size() == 2) {
      t.seats({"ANN", "PC"}).owns(2, {39}).cash(1, 10).at(1, 39);
    } else {
      t.seats({"ANN", "CY", "PC"}).owns(2, {39}).cash(3, 10).at(3, 39);
      t.state().currentPlayer = 3;
    }
    t.state().soundOn = 0;
    t.state().currentSquare = 39;
    drawBoardPage(t.game);
    drawListing(t.game);
    const WatchedRun run = runWatchingPauses(t, landOnSquare);
    const int factor = t.state().displayTimeFactor;
    EXPECT_TRUE(heldInOrder(run, factor, c.held)) << pausesSeen(run, factor);
    if (c.seats.size() == 2) {
      // The end-of-game screens come after it.
      EXPECT_TRUE(run.keysRanOut);
      EXPECT_NE(t.row(3, 2).find("net worth"), std::string::npos) << t.dump(3);
    }
  }

  // The computer owes $100 at the income tax: it mortgages the deed outside its group, sells
  // a house from each street of its pair and then mortgages the first of them.
  TestGame t;
  t.seats({"ANN", "PC"}).owns(2, {6, 1, 3});
  t.state().soundOn = 0;
  analyzeEverySeat(t.game);
  setBuildings(t, 1, 1);
  setBuildings(t, 3, 1);
  t.cash(2, -100);
  landedOn(t, 2, 4);
  drawListing(t.game);
  const WatchedRun run = runWatchingPauses(t, raiseDebt);
  const int factor = t.state().displayTimeFactor;
  const std::string first = "OK... I GUESS I'LL HAVE TO SELL..";
  EXPECT_TRUE(heldInOrder(run, factor,
                          {{1000, {first}},
                           {1000, {first, "I'LL MORTGAGE...", "ORIENTAL AVENUE", "FOR   $50"}},
                           {1000, {first, "I'LL SELL A HOUSE ON...", "MEDITER", "FOR   $25"}},
                           {1000, {first, "I'LL SELL A HOUSE ON...", "BALTIC AVENUE", "FOR   $25"}},
                           {1000, {first, "I'LL MORTGAGE...", "MEDITER", "FOR   $30"}}}))
      << pausesSeen(run, factor);
  EXPECT_EQ(t.state().players[2].cash, 30);
  // The seat still stands on the tax square, whose card comes back.
  EXPECT_EQ(t.state().currentSquare, 4);
  EXPECT_EQ(t.state().shownDeedSquare, 4);
}

// F4: the deed card of the square just mortgaged is on the screen while its lines are held,
// although the listing then moves the card back to where the seat stands.
TEST(GameScreen, TheMortgagedSquaresCardIsShownWhileItsLinesAreHeld) {
  TestGame t;
  t.seats({"ANN", "BOB"}).owns(1, {5}).at(1, 7);
  t.state().soundOn = 0;
  t.type("1\r").keys({"N"});
  SeenGame g(t);
  drawListing(g.game);
  bool held = false;
  g.seen.onPresent = [&](const Display& d) {
    held = held || (g.game.state.shownDeedSquare == 5 &&
                    rowText(d, 0, 21, 1, 26) == "READING RAILROAD MORTGAGED");
  };
  EXPECT_FALSE(g.run(raiseVoluntarily));
  EXPECT_TRUE(held);
  EXPECT_EQ(g.game.state.deeds[5].ownerCode, 21);
  EXPECT_EQ(g.game.state.shownDeedSquare, 7);
}

// The cursor shows exactly while a line is typed; the same question asked again at the same
// place starts on a blank answer.
TEST(GameScreen, TypingShowsTheCursorAndAQuestionAskedAgainIsBlank) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  t.type("35\r3\r");
  Screen& scr = t.game.screen;
  scr.locate(18, 1, false);
  EXPECT_EQ(scr.readLine("YOU LIKE.."), "35");
  EXPECT_FALSE(t.vm.display.cursorVisible());
  scr.locate(18, 1);
  EXPECT_EQ(scr.readLine("YOU LIKE.."), "3");
  EXPECT_EQ(t.textAt(0, 18, 1, 14), "YOU LIKE..3   ");
  // A later question elsewhere leaves an answer alone.
  t.type("7\r");
  scr.locate(19, 1);
  scr.readLine("HOW MANY..");
  EXPECT_EQ(t.textAt(0, 18, 1, 14), "YOU LIKE..3   ");

  // Halfway through the typing, the player sees the cursor after what was typed.
  TestGame u;
  u.seats({"ANN", "BOB"});
  u.type("4");
  SeenGame g(u);
  std::vector<std::pair<bool, int>> seen;
  g.seen.onPresent = [&](const Display& d) { seen.emplace_back(d.cursorVisible(), d.cursorCol()); };
  g.game.screen.locate(20, 1, false);
  EXPECT_TRUE(g.run([](Game& game) { game.screen.readLine("HOW MANY.."); }));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(true, 12));
}

TEST(GameScreen, AFunctionKeyAtTheIncomeTaxQuestionBeepsAndAsksAgain) {
  for (const std::string& answer : {std::string("Y"), std::string("X")}) {
    TestGame t;
    t.seats({"ANN", "BOB"}).at(1, 1);
    t.state().soundOn = 0;
    t.dice(1, 2).keys({F(9), CtrlF1(), answer});
    EXPECT_TRUE(t.runUntilKeysRunOut(playOneTurn));
    EXPECT_EQ(t.vm.speaker.beeps, 2);
    // A letter other than Y still chooses the ten percent of $1500.
    EXPECT_EQ(t.state().players[1].cash, answer == "Y" ? 1300 : 1350) << answer;
  }
}

TEST(GameScreen, F2EndedClearsItsQuestionAndF2OrF4WhereTheyDoNotApplyBeep) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  t.state().soundOn = 0;
  t.state().lastMover = 1;
  t.state().lastSquare = 40;
  t.keys({F(2), kEnterKey, F(4)});
  EXPECT_TRUE(t.runUntilKeysRunOut(endOfTurnPrompt));
  EXPECT_EQ(t.messageArea().find("BUY HOUSES"), std::string::npos) << t.messageArea();
  EXPECT_EQ(t.vm.speaker.beeps, 1);

  TestGame u;
  u.seats({"ANN", "BOB"});
  u.state().soundOn = 0;
  u.keys({F(2)});
  EXPECT_TRUE(u.runUntilKeysRunOut(idleLoop));
  EXPECT_EQ(u.vm.speaker.beeps, 1);
}

// Three seats with mortgages, houses, a hotel and a jail card, and a few lines in the log.
TestGame& threeSeatTable(TestGame& t) {
  t.seats({"ANN", "BOB", "PC"}).owns(1, {1, 3, 5}).owns(2, {12, 39}).owns(3, {37});
  t.cash(1, 1220).cash(2, 40).cash(3, 2010).at(1, 7).at(2, 10).at(3, 25);
  GameState& s = t.state();
  s.deeds[1].ownerCode = 11;
  s.deeds[3].ownerCode = 11;
  s.deeds[1].buildings = 2;
  s.deeds[3].buildings = 5;
  s.deeds[12].ownerCode = 22;
  s.players[2].inJail = 1;
  s.players[1].jailCards = 1;
  return t;
}

TEST(TablePage, ShowsEverySeatAndTheLastLinesAndGivesBackTheScreen) {
  for (const bool color : {true, false}) {
    SCOPED_TRACE(color);
    TestGame t(color);
    threeSeatTable(t);
    drawListing(t.game);
    Screen& scr = t.game.screen;
    scr.locate(17, 1);
    scr.print("BOB OWNS BOARDWALK");
    scr.present();
    scr.locate(18, 1);
    scr.print("YOU OWE BOB  $ 50");
    scr.present();
    scr.clearMessageArea();
    scr.print("OK");
    const SeatWorths worth{0, 1500, 290, 2110};

    // Without a key the page stays up, to be read back.
    EXPECT_TRUE(t.runUntilKeysRunOut([&](Game& g) { showTablePage(g, worth); }));
    expectMatchesGolden(pageText(t, 0), "table/page_three_seats.txt");
    EXPECT_EQ(t.textAt(0, 1, 1, 9), "THE TABLE");

    TestGame u(color);
    threeSeatTable(u);
    drawListing(u.game);
    u.game.screen.locate(17, 1);
    u.game.screen.print("OK");
    const std::string shown = u.dump(0);
    u.keys({" "});
    showTablePage(u.game, worth);
    EXPECT_EQ(u.dump(0), shown);
    EXPECT_EQ(u.vm.display.cursorRow(), 17);
    EXPECT_EQ(u.vm.display.cursorCol(), 3);
  }
}

// The page shows the newest 21 lines of the story, newest last, each with its seat; an answer
// typed key by key, seen at every key, is one line.
TEST(TablePage, ShowsTheNewestLinesAndATypedAnswerOnce) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  drawListing(t.game);
  Screen& scr = t.game.screen;
  for (int i = 10; i < 35; ++i) {
    scr.clearMessageArea();
    scr.print("LINE " + std::to_string(i));
    scr.present();
  }
  t.state().currentPlayer = 2;
  scr.locate(18, 1);
  t.type("35\r");
  scr.readLine("YOU LIKE..");
  EXPECT_TRUE(t.runUntilKeysRunOut([](Game& g) { showTablePage(g, SeatWorths{}); }));
  EXPECT_EQ(t.textAt(0, 2, 40, 10), "1 LINE 15 ");
  EXPECT_EQ(t.textAt(0, 21, 40, 10), "1 LINE 34 ");
  EXPECT_EQ(t.textAt(0, 22, 40, 16), "2 YOU LIKE.. 35 ");
}

}  // namespace
}  // namespace valdo::test
