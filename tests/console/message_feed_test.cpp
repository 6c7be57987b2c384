// The message feed: what the message area showed, line by line, as its listeners hear it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "views/listing.h"
#include "views/table_page.h"

namespace valdo::test {
namespace {

// Everything a listener heard, one entry per call: "+" for a new line, "~" for a grown one and
// "=" for an answer, then the seat, the text and the answer.
struct Heard {
  std::vector<std::string> calls;
  void attach(MessageFeed& feed) {
    feed.subscribe([this](const FeedLine& line, FeedChange change) {
      const char* mark = change == FeedChange::added   ? "+"
                         : change == FeedChange::grown ? "~"
                                                       : "=";
      std::string entry = mark + std::to_string(line.seat) + " " + line.text;
      if (line.answered) entry += " [" + line.answer + "]";
      calls.push_back(entry);
    });
  }
};

struct FeedGame {
  TestGame t;
  Screen& scr = t.game.screen;
  Heard heard;
  FeedGame() {
    t.seats({"ANN", "BOB", "PC"});
    drawListing(t.game);
    heard.attach(scr.feed());
  }
};

// The lines that decide a game are printed and cleared without a wait: they are told all the
// same, each once, under the seat whose turn it was, in the order printed.
TEST(MessageFeed, TellsLinesThatAreClearedWithoutAWait) {
  FeedGame f;
  f.t.state().currentPlayer = 3;
  f.scr.printMessage(17, "AH HA.. I OWN BOARDWALK");
  f.scr.locate(18, 1);
  f.scr.print("I OWE BOB");
  f.scr.printUsing(" $$###", 1700);
  f.scr.printMessage(17, "OK... I GUESS I'LL HAVE TO SELL..");
  f.t.state().currentPlayer = 1;
  f.scr.clearMessageArea();
  f.scr.present();
  EXPECT_EQ(f.heard.calls,
            (std::vector<std::string>{"+3 AH HA.. I OWN BOARDWALK", "+3 I OWE BOB $1700",
                                      "+3 OK... I GUESS I'LL HAVE TO SELL.."}));
  EXPECT_EQ(f.scr.feed().lines().size(), 3u);
  EXPECT_EQ(f.t.vm.clock.total, 0);
}

// A question is one line with its answer: a key refused with a beep neither answers it nor
// asks it a second time; a typed answer is heard once, when Enter ends it, not key by key.
TEST(MessageFeed, KeepsAQuestionWithItsAnswer) {
  FeedGame f;
  f.t.keys({"x", "n"});
  const bool yes = f.scr.askYesNo(
      [&] { f.scr.printMessage(17, "DO YOU WISH TO PAY THE $50 FINE.."); },
      {.afterKey = {}, .afterOther = [&] { f.scr.printMessage(17, std::string(39, ' ')); }});
  EXPECT_FALSE(yes);

  f.scr.clearMessageArea();
  f.scr.printMessage(17, "WHAT PROPERTY OF MINE WOULD");
  f.scr.locate(18, 1);
  f.t.type("7\b6\r");
  EXPECT_EQ(f.scr.readLine("YOU LIKE.."), "6");
  f.scr.printMessage(19, std::string(38, ' '));
  f.scr.clearMessageArea();

  EXPECT_EQ(f.heard.calls, (std::vector<std::string>{
                               "+1 DO YOU WISH TO PAY THE $50 FINE..",
                               "=1 DO YOU WISH TO PAY THE $50 FINE.. [N]",
                               "+1 WHAT PROPERTY OF MINE WOULD",
                               "+1 YOU LIKE..",
                               "=1 YOU LIKE.. [6]",
                           }));
  const FeedLine& last = f.scr.feed().lines().back();
  EXPECT_TRUE(last.question);
  EXPECT_EQ(last.text, "YOU LIKE..");
}

// A line printed piece by piece with a wait between the pieces is one line that grows; a card's
// box is left out around its text; a line that is only said in the story is told as such,
// after what the area showed before it.
TEST(MessageFeed, OneLineForPiecesTheCardsTextAndLinesOnlyTold) {
  FeedGame f;
  f.scr.locate(17, 1);
  f.scr.print("YOU NOW HAVE");
  f.scr.pause(1000);
  f.scr.printUsing(" $$#####", 1500);
  for (int row = 17; row <= 21; ++row) f.scr.printMessage(row, std::string(34, '\xDB'));
  f.scr.locate(19, 10);
  f.scr.print("ADVANCE TO GO");
  f.scr.feed().addLogOnly("ANN 4+3 TO READING RAILROAD");
  f.scr.present();
  EXPECT_EQ(f.heard.calls, (std::vector<std::string>{
                               "+1 YOU NOW HAVE",
                               "~1 YOU NOW HAVE   $1500",
                               "+1 ADVANCE TO GO",
                               "+1 ANN 4+3 TO READING RAILROAD",
                           }));
  EXPECT_TRUE(f.scr.feed().lines()[2].logOnly);
}

// Nothing is told before the game screen is drawn (the setup questions share the rows), nor
// twice when the table page covers the screen and gives it back.
TEST(MessageFeed, OnlyTheGameScreensAreaAndNothingTwice) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  Screen& scr = t.game.screen;
  scr.printMessage(18, "Player  1 , please enter your name..");
  scr.present();
  EXPECT_TRUE(scr.feed().lines().empty());

  drawListing(t.game);
  scr.printMessage(17, "OK");
  t.keys({" "});
  showTablePage(t.game, SeatWorths{});
  scr.present();
  ASSERT_EQ(scr.feed().lines().size(), 1u);
  EXPECT_EQ(scr.feed().lines()[0].text, "OK");
}

// 200 lines are kept, newest last; a feed that keeps none and has no listener is off and
// records nothing, and a listener alone hears everything.
TEST(MessageFeed, KeepsTwoHundredLinesOrIsOff) {
  TestGame t;
  t.seats({"ANN", "BOB"});
  drawListing(t.game);
  Screen& scr = t.game.screen;
  for (int i = 0; i < 250; ++i) scr.printMessage(17, "LINE " + std::to_string(i) + " ");
  scr.present();
  ASSERT_EQ(scr.feed().lines().size(), 200u);
  EXPECT_EQ(scr.feed().lines().front().text, "LINE 50");
  EXPECT_EQ(scr.feed().lines().back().text, "LINE 249");
  EXPECT_EQ(scr.feed().lines().back().serial, 249);

  scr.feed().keep(0);
  EXPECT_FALSE(scr.feed().reading());
  scr.printMessage(17, "UNHEARD");
  scr.feed().addLogOnly("UNHEARD");
  scr.present();
  EXPECT_TRUE(scr.feed().lines().empty());

  Heard heard;
  heard.attach(scr.feed());
  EXPECT_TRUE(scr.feed().reading());
  scr.clearMessageArea();
  scr.printMessage(17, "HEARD");
  scr.present();
  EXPECT_EQ(heard.calls, std::vector<std::string>{"+1 HEARD"});
}

}  // namespace
}  // namespace valdo::test
