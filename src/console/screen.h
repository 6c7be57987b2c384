#pragma once
// The screen layer every part of the game uses: positions and colours, printing, number
// pictures, the message area, keys, typed lines, pauses and sound. It is the only way the game
// reaches the machine.
#include <functional>
#include <string>
#include <string_view>

#include "console/colors.h"
#include "console/message_feed.h"
#include "console/print_using.h"
#include "platform/keys.h"
#include "platform/machine.h"

namespace valdo {

// The message area on the left of the game screen: rows 17 to 23, 39 columns wide. Its last
// row is the prompt line, where questions are asked and answers typed.
inline constexpr int kMessageTop = 17;
inline constexpr int kMessageBottom = 23;
inline constexpr int kMessageWidth = 39;
inline constexpr int kPromptRow = 23;

class Screen {
 public:
  // Pauses are scaled by the display time factor the game holds (0 while it is set up).
  Screen(Machine& machine, const int& displayTimeFactor);

  void locate(int row, int col) { machine_.display.locate(row, col); }
  void locate(int row, int col, bool cursorVisible);
  // A foreground of 16 or more sets the top attribute bit (a bright background while
  // blinking is off).
  void setColor(int foreground, int background);
  // Blinking off: the top attribute bit selects a bright background from now on.
  void setBrightBackgrounds();
  void setBlinking();

  void print(std::string_view text) {
    if (!watchingArea()) {
      machine_.display.print(text);
      return;
    }
    printWatched(text);
  }
  void printLine(std::string_view text = {});
  void printNumber(double number, bool lineFeed = false);
  void printUsing(std::string_view picture, double number, bool lineFeed = true);
  void clearScreen();
  void clearMessageArea();
  void clearPromptLine();
  // `text` from the first column of `row`, a row of the message area (kMessageTop onwards).
  void printMessage(int row, std::string_view text) {
    locate(row, 1);
    print(text);
  }
  // `text` from the first column of the prompt line.
  void printPrompt(std::string_view text) { printMessage(kPromptRow, text); }

  // The next key; lower-case y and n come back as "Y" and "N". Also kept as the last key.
  std::string waitKey();
  // Reads one key without waiting ("" when none); the last key is not changed.
  std::string pollKey();
  const std::string& lastKey() const { return lastKey_; }

  // What a yes-or-no question does besides asking, since each dialogue has its own ways.
  struct YesNoQuirks {
    std::function<void()> afterKey;    // after every key, before it is judged
    std::function<void()> afterOther;  // after the beep for a key that is neither Y nor N
  };
  // Asks until the answer is Y or N (in either case) and says whether it was Y: `ask` shows the
  // question each time round, and any other key is refused with a beep.
  bool askYesNo(const std::function<void()>& ask, const YesNoQuirks& quirks = {});
  void clearLastKey() { lastKey_.clear(); }

  // The last column a typed answer may take: the right edge of the message area. Past it an
  // answer would write over the frame of the listing, which nothing draws again.
  static constexpr int kMessageAreaEdge = kMessageWidth;

  // A typed line with echo and Backspace, ended by Enter; `prompt` is printed first and again
  // after a refused line. Returned without its leading blanks. A line with a comma is refused
  // with "?Redo from start". Keys that would go past `lastColumn` are refused with a beep.
  std::string readLine(std::string_view prompt = {}, int lastColumn = kMessageAreaEdge);
  // The same, but the text must be one whole number from -32768 to 32767 (empty text is 0).
  int readInteger(std::string_view prompt = {});
  // A typed line read as a number: its value rounded halves away from zero, and nothing numeric
  // (an empty answer too) is 0. The game's questions for a count, an amount or a slot of the
  // listing all take their answer this way.
  int readNumber(std::string_view prompt);

  // Waits count x the display time factor pause units.
  void pause(long count);
  // Waits a fixed number of units, whatever the display time factor.
  void pauseUnscaled(long units);
  void beep();
  void tone(double hz, double ticks);
  // From now on, for the rest of the run, tones no longer hold the game.
  void playTonesInBackground();
  void setPages(int active, int visible);

  // What the game is about to wait for. A tone is short and comes in runs (the dice, the
  // token's steps), so it is told apart.
  enum class Wait { input, pause, tone };
  // Shows the visible page now (the game is about to wait). A view that the game may leave
  // stale (the listing's cash) is brought up to date first.
  void present(Wait wait = Wait::input);
  // What brings the stale views up to date before every wait; the last one set counts. The
  // screen drops it when it clears the game page, whose views went with it.
  void setBeforeWait(std::function<void(Wait)> refresh) { beforeWait_ = std::move(refresh); }

  Display& display() { return machine_.display; }
  const Display& display() const { return machine_.display; }

  // Whom the next keys are for (see Awaited); the keyboard is told before each wait, with
  // Awaited::kListed made the seat `listedSeat` gives then.
  void await(const Awaited& awaited) { awaited_ = awaited; }
  const Awaited& awaited() const { return awaited_; }
  void setListedSeat(std::function<int()> listedSeat) { listedSeat_ = std::move(listedSeat); }
  // A seat's own answers, with nothing kept for the host.
  void awaitSeat(int seat) { await(Awaited{seat, {}}); }
  // Whether the keys of seats `a` and `b` come from different people.
  bool heldApart(int a, int b) const { return machine_.keyboard.heldApart(a, b); }
  // Awaits `awaited` while it lives and then whom the game awaited before.
  class Awaiting {
   public:
    Awaiting(Screen& screen, const Awaited& awaited) : screen_(screen), before_(screen.awaited()) {
      screen_.await(awaited);
    }
    ~Awaiting() { screen_.await(before_); }
    Awaiting(const Awaiting&) = delete;
    Awaiting& operator=(const Awaiting&) = delete;

   private:
    Screen& screen_;
    Awaited before_;
  };
  // The story the message area tells (see console/message_feed.h).
  MessageFeed& feed() { return feed_; }
  const MessageFeed& feed() const { return feed_; }
  // The game page now shows its message area (the game screen is drawn): from here on the
  // feed takes what is printed there. What the area holds now is told already. Clearing the
  // game page ends it.
  void watchMessageArea();

 private:
  // Whether a print may land in the message area and somebody reads it.
  bool watchingArea() const {
    return feed_.reading() && feed_.areaShown() &&
           (machine_.display.activePage() == 0 || !machine_.display.isColor());
  }
  void printWatched(std::string_view text);

  std::string readText(std::string_view prompt, int lastColumn);

  // Blanks the echo of the last typed answer when the cursor stands where it began and the
  // cells still show it: the same question asked again.
  void blankOldAnswer();

  Machine& machine_;
  const int& displayTimeFactor_;
  std::string lastKey_;
  std::function<void(Wait)> beforeWait_;
  bool refreshing_ = false;
  // Tells the keyboard whom the coming wait is for, when that changed.
  void tellAwaited();
  Awaited awaited_;
  Awaited told_;
  std::function<int()> listedSeat_;
  // Where the last typed answer began, and what was echoed.
  struct Answer {
    int page = -1, row = 0, col = 0;
    std::string echo;
  };
  Answer lastAnswer_;
  UsingFieldCache usingFields_;
  MessageFeed feed_;
};

}  // namespace valdo
