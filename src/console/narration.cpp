/*
 * Turns each feed change into at most one UTF-8 line for the sink, remembering the full text of
 * recent lines to tell what a grown one gained.
 */
#include "console/narration.h"

#include <cstddef>

#include "platform/cp437.h"

namespace valdo {

namespace {

// Lines of the message area that change after they were told are among the newest few.
constexpr std::size_t kRemembered = 16;

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void Narration::operator()(const FeedLine& line, FeedChange change) {
  if (change == FeedChange::answered) return;
  const std::string text = trimmed(utf8FromCp437(line.text));
  std::string news = text;
  if (change == FeedChange::grown) {
    // A grown line no longer remembered matches nothing here and is told whole.
    for (auto& [serial, before] : told_) {
      if (serial != line.serial) continue;
      // "ROLL" grown to "ROLL 7" gives "7"; text that no longer begins as before is told whole.
      if (text.starts_with(before)) news = trimmed(text.substr(before.size()));
      before = text;
      break;
    }
  } else {
    // Blank lines are remembered too, though not told, so that later growth finds its entry.
    told_.emplace_back(line.serial, text);
    if (told_.size() > kRemembered) told_.pop_front();
  }
  if (!news.empty()) sink_(news);
}

}  // namespace valdo
