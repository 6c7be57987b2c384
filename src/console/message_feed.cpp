#include "console/message_feed.h"

#include <algorithm>

#include "console/screen.h"
#include "platform/display.h"

namespace valdo {
namespace {

constexpr std::uint8_t kFullBlock = 0xDB;

// The row as text, the blanks at its end left off (a NUL cell counts as a blank). A row that
// begins with a block lies in a card's box: the blocks around its text go too.
std::string rowText(const Display& d, int row) {
  const auto& cells = d.page(0)[static_cast<std::size_t>(row - 1)];
  std::size_t begin = 0;
  std::size_t end = static_cast<std::size_t>(kMessageWidth);
  auto blank = [&](std::size_t c) { return cells[c].ch == ' ' || cells[c].ch == 0; };
  if (cells[0].ch == kFullBlock) {
    auto boxed = [&](std::size_t c) { return blank(c) || cells[c].ch == kFullBlock; };
    while (begin < end && boxed(begin)) ++begin;
    while (end > begin && boxed(end - 1)) --end;
  } else {
    while (end > 0 && blank(end - 1)) --end;
  }
  std::string text(end - begin, ' ');
  for (std::size_t c = begin; c < end; ++c) {
    if (cells[c].ch != 0) text[c - begin] = static_cast<char>(cells[c].ch);
  }
  return text;
}

bool inArea(int row) {
  return row >= kMessageTop && row <= kMessageBottom;
}

// A row needs this many lines behind it to grow or be answered, whatever is kept for reading.
constexpr std::size_t kAtLeast = 16;

}  // namespace

MessageFeed::Subscription MessageFeed::subscribe(Listener listener) {
  const Subscription id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  update();
  return id;
}

void MessageFeed::unsubscribe(Subscription id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  update();
}

void MessageFeed::keep(std::size_t count) {
  kept_ = count;
  update();
  if (!reading_) {
    lines_.clear();
    for (Row& row : rows_) row = Row{};
    typingRow_ = -1;
  }
  const std::size_t most = std::max(kept_, reading_ ? kAtLeast : 0);
  while (lines_.size() > most) lines_.pop_front();
}

void MessageFeed::seatLeft(int gone) {
  const auto renumbered = [gone](int seat) {
    if (seat == gone) return kSeatGone;
    return seat > gone ? seat - 1 : seat;
  };
  for (FeedLine& line : lines_) line.seat = renumbered(line.seat);
  for (Row& row : rows_) row.seat = renumbered(row.seat);
}

void MessageFeed::addLogOnly(std::string_view text) {
  if (!reading_) return;
  if (areaShown_ && display_ != nullptr) takeAll(*display_);
  FeedLine line;
  line.seat = seat();
  line.text = text;
  line.logOnly = true;
  add(std::move(line));
}

FeedLine* MessageFeed::kept(long serial) {
  if (serial < 0 || lines_.empty()) return nullptr;
  const long index = serial - lines_.front().serial;
  if (index < 0 || index >= static_cast<long>(lines_.size())) return nullptr;
  return &lines_[static_cast<std::size_t>(index)];
}

void MessageFeed::add(FeedLine line) {
  line.serial = nextSerial_++;
  lines_.push_back(std::move(line));
  const std::size_t most = std::max(kept_, kAtLeast);
  if (lines_.size() > most) lines_.pop_front();
  tell(lines_.back(), FeedChange::added);
}

void MessageFeed::tell(const FeedLine& line, FeedChange change) {
  for (const auto& [id, listener] : listeners_) listener(line, change);
}

void MessageFeed::showArea(const Display& d) {
  areaShown_ = true;
  typingRow_ = -1;
  if (!reading_) return;
  for (int i = 0; i < kRows; ++i) rows_[i] = Row{rowText(d, kMessageTop + i), -1, 0, false};
}

void MessageFeed::beforeWrite(const Display& d, int row, int col) {
  if (!inArea(row) || col > kMessageWidth) return;
  Row& r = rows_[row - kMessageTop];
  // The rows are taken together, top down, so the lines keep the order they were printed in.
  if (col == 1 && r.fresh) takeAll(d);
  if (!r.fresh) {
    r.fresh = true;
    r.seat = seat();
  }
}

void MessageFeed::afterWrite(int first, int last, int col) {
  if (col > kMessageWidth) return;
  // A print that wrapped or fed lines marks every row it went through.
  for (int row = std::max(first + 1, kMessageTop); row <= std::min(last, kMessageBottom); ++row) {
    Row& r = rows_[row - kMessageTop];
    if (!r.fresh) {
      r.fresh = true;
      r.seat = seat();
    }
  }
}

void MessageFeed::takeAll(const Display& d) {
  for (int i = 0; i < kRows; ++i) {
    if (rows_[i].fresh) take(d, i);
  }
}

void MessageFeed::blanked(int first, int last) {
  for (int row = std::max(first, kMessageTop); row <= std::min(last, kMessageBottom); ++row) {
    Row& r = rows_[row - kMessageTop];
    r = Row{};
  }
}

void MessageFeed::take(const Display& d, int index) {
  Row& r = rows_[index];
  r.fresh = false;
  if (index == typingRow_) return;
  std::string text = rowText(d, kMessageTop + index);
  if (text == r.shown) return;
  FeedLine* line = kept(r.line);
  if (text.empty()) {
    r.line = -1;
  } else if (line != nullptr && !r.shown.empty() && text.starts_with(r.shown) && !line->answered) {
    // Printed piece by piece with a wait between the pieces: still one line.
    line->text = text;
    tell(*line, FeedChange::grown);
  } else if (!lines_.empty() && lines_.back().question && !lines_.back().answered &&
             lines_.back().text == text && lines_.back().seat == r.seat) {
    // The same question asked again after a key that was no answer.
    r.line = lines_.back().serial;
  } else {
    FeedLine fresh;
    fresh.seat = r.seat;
    fresh.text = text;
    add(std::move(fresh));
    r.line = lines_.back().serial;
  }
  r.shown = std::move(text);
}

void MessageFeed::waitingAt(const Display& d, int row, int col) {
  if (!inArea(row)) return;
  Row& r = rows_[row - kMessageTop];
  takeAll(d);
  // The cursor stands right behind the row's text: the row asks something.
  FeedLine* line = kept(r.line);
  if (line != nullptr && !line->logOnly && static_cast<int>(r.shown.size()) + 1 == col) {
    line->question = true;
  }
}

void MessageFeed::keyAt(int row, int col, std::string_view key) {
  if (!inArea(row) || (key != "Y" && key != "N")) return;
  Row& r = rows_[row - kMessageTop];
  FeedLine* line = kept(r.line);
  if (line == nullptr || !line->question || line->answered) return;
  if (static_cast<int>(r.shown.size()) + 1 != col) return;
  line->answered = true;
  line->answer = key;
  tell(*line, FeedChange::answered);
}

void MessageFeed::typingAt(const Display& d, int row, int col) {
  if (!inArea(row)) return;
  const int index = row - kMessageTop;
  Row& r = rows_[index];
  takeAll(d);
  // Taken even when nothing was printed: the old answer of the same question asked again was
  // blanked underneath.
  take(d, index);
  typingRow_ = index;
  FeedLine* line = kept(r.line);
  if (line != nullptr && static_cast<int>(r.shown.size()) + 1 <= col && !line->answered) {
    line->question = true;
  } else {
    // Nothing asks on this row (the question stands on the rows above): the typed text is a
    // line of its own.
    r.line = -1;
    r.shown.clear();
  }
}

void MessageFeed::typedAt(const Display& d, int row, std::string_view typed) {
  if (!inArea(row)) return;
  const int index = row - kMessageTop;
  if (index != typingRow_) return;
  typingRow_ = -1;
  Row& r = rows_[index];
  r.fresh = false;
  FeedLine* line = kept(r.line);
  if (line != nullptr) {
    line->answered = true;
    line->answer = typed;
    r.shown = rowText(d, row);
    tell(*line, FeedChange::answered);
    return;
  }
  // The typing had no question on its row: take the row as it now stands.
  r.shown.clear();
  r.fresh = true;
  r.seat = seat();
  take(d, index);
}

}  // namespace valdo
