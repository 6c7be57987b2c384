#pragma once
// The story of a game as plain lines of text, for a speech synthesizer, a braille display or
// a screen reader: each new line of the message area, each question as it is asked, and each
// throw of the dice, in UTF-8 without the screen's trailing blanks. Subscribed to the message
// feed:
//
//   screen.feed().subscribe(Narration([](const std::string& line) { ... }));
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "console/message_feed.h"

namespace valdo {

class Narration {
 public:
  using Sink = std::function<void(const std::string& line)>;
  explicit Narration(Sink sink) : sink_(std::move(sink)) {}

  // A change of the feed. A line that grows is told again only for what it gained; an answer
  // is not told (the player gave it).
  void operator()(const FeedLine& line, FeedChange change);

 private:
  Sink sink_;
  // What was told of the last few lines, by their serial, so that a grown line tells only its
  // new part.
  std::deque<std::pair<long, std::string>> told_;
};

}  // namespace valdo
