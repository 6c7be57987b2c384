#pragma once
// The message feed: the story of a game as the message area tells it. Every line the area
// shows is recorded once it is complete, with the seat whose turn it was; a question is kept
// together with the answer given to it; and the rules may add lines of their own that the
// screen never shows (one per throw of the dice). The table page reads the lines kept here;
// anything else that tells the story (a reader for the blind, a narration file, the status of
// a remote player) subscribes to it.
//
// Subscribing:
//
//   MessageFeed::Subscription id = screen.feed().subscribe(
//       [](const FeedLine& line, FeedChange change) { ... });
//   ...
//   screen.feed().unsubscribe(id);
//
// A listener is called on the game's thread, at the moment a line enters the feed (added) or
// a line already in it changes (grown: more text was printed behind it; answered: its answer
// arrived). That moment is before the game next waits (for a key, a pause or a tone), or
// before the row is cleared or written over from its first column, whichever comes first, so
// a line that is printed and erased without a wait is still told. A listener must not print
// to the screen nor subscribe or unsubscribe from inside the call; it may keep the reference
// only for the duration of the call (copy what it needs).
//
// The text is as the screen holds it: bytes of code page 437, without trailing blanks, and,
// in a card's box, without the blocks of the box around it.
//
// Cost: a feed that keeps no lines and has no listener is off (reading() is false); the screen
// then tests one flag per print and does nothing else. The headless simulator runs it so.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace valdo {

class Display;

struct FeedLine {
  // Counts the lines of the feed from 0; a changed line keeps its number.
  long serial = 0;
  // The seat whose turn it was when the line was printed (0 before the first turn).
  int seat = 0;
  std::string text;
  // The game waited for an answer behind this line (a yes-or-no question or a typed one).
  bool question = false;
  // Whether the answer came, and what it was: Y or N, or the text typed (which may be empty:
  // Enter alone).
  bool answered = false;
  std::string answer;
  // A line of the story that the screen does not show (a throw of the dice).
  bool logOnly = false;
};

enum class FeedChange { added, grown, answered };

class MessageFeed {
 public:
  using Listener = std::function<void(const FeedLine&, FeedChange)>;
  using Subscription = int;

  // How many lines are kept for reading back, newest last, unless told otherwise.
  static constexpr std::size_t kDefaultKept = 200;

  Subscription subscribe(Listener listener);
  void unsubscribe(Subscription id);

  // Keeps the last `count` lines (0: none; the headless simulator keeps none).
  void keep(std::size_t count);
  std::size_t keeping() const { return kept_; }
  const std::deque<FeedLine>& lines() const { return lines_; }

  // Whether anybody reads the feed: lines are kept or somebody listens. When nobody does, the
  // screen does not watch the message area at all.
  bool reading() const { return reading_; }

  // The seat the game's lines are told under: the feed reads it at each line.
  void followSeat(const int& seat) { seat_ = &seat; }
  int seat() const { return seat_ != nullptr ? *seat_ : 0; }

  // A seat left the game and the seats after it moved down one: the lines told so far go on
  // naming the seats they were told under, at their new numbers; those of the seat that left
  // are marked kSeatGone.
  static constexpr int kSeatGone = -1;
  void seatLeft(int gone);

  // A line of the story that is not on the screen, told after what the area shows so far.
  // Callers that build the text test reading() first, so that nobody pays for a line nobody
  // reads.
  void addLogOnly(std::string_view text);

  // --- Used by the screen, which sees every print into the message area. ---

  // The display whose game page holds the message area.
  void readFrom(const Display& d) { display_ = &d; }

  // Whether the message area of the game page is on the screen at all: from the drawing of
  // the game screen (the rows then hold what is told already) to the next clearing of the
  // game page (the title, setup and other full pages are no message area).
  void showArea(const Display& d);
  void hideArea() { areaShown_ = false; }
  bool areaShown() const { return areaShown_; }
  // Before printing at (row, col): a row written from its first column loses its old line,
  // so that line is taken first.
  void beforeWrite(const Display& d, int row, int col);
  // After printing from row `first` to row `last`: those rows have new text to take.
  void afterWrite(int first, int last, int col);
  // Takes every row with new text (the game is about to wait, or the area to be cleared).
  void takeAll(const Display& d);
  // The rows from `first` to `last` were blanked.
  void blanked(int first, int last);
  // The game waits for a key with the cursor at (row, col).
  void waitingAt(const Display& d, int row, int col);
  // The key that ended that wait, already folded to upper case for Y and N.
  void keyAt(int row, int col, std::string_view key);
  // A line is typed at (row, col): the row is left alone until typedAt gives the answer.
  void typingAt(const Display& d, int row, int col);
  void typedAt(const Display& d, int row, std::string_view typed);

 private:
  static constexpr int kRows = 7;
  struct Row {
    std::string shown;   // the text last taken from the row
    long line = -1;      // the serial of the line it gave, -1 for none
    int seat = 0;        // the seat when the row was first written since it was taken
    bool fresh = false;  // written since it was taken
  };

  void take(const Display& d, int index);
  FeedLine* kept(long serial);
  void add(FeedLine line);
  void tell(const FeedLine& line, FeedChange change);
  void update() { reading_ = kept_ > 0 || !listeners_.empty(); }

  std::size_t kept_ = kDefaultKept;
  bool reading_ = true;
  bool areaShown_ = false;
  const int* seat_ = nullptr;
  const Display* display_ = nullptr;
  std::deque<FeedLine> lines_;
  long nextSerial_ = 0;
  Row rows_[kRows];
  int typingRow_ = -1;
  std::vector<std::pair<Subscription, Listener>> listeners_;
  Subscription nextId_ = 1;
};

}  // namespace valdo
