#include "files/auto_save_format.h"

#include <array>
#include <cstdint>

#include "files/game_file_items.h"

namespace valdo {

namespace {

// FNV-1a, 64 bits: any change of a byte, a line cut off or swapped, changes it. It guards
// against damage, not against someone who means to forge a game.
std::uint64_t checkOf(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}

std::string checkLine(std::string_view bytes) {
  std::uint64_t check = checkOf(bytes);
  std::string line(16, '0');
  for (auto digit = line.rbegin(); digit != line.rend(); ++digit, check >>= 4) {
    *digit = "0123456789abcdef"[check & 0xf];
  }
  return line + std::string(kLineEnd);
}

constexpr std::size_t kCheckLineSize = 16 + kLineEnd.size();

}  // namespace

std::string writeAutoSave(const GameState& s) {
  std::string out = writeSavedGame(s);
  const std::array<long long, 4> turn{s.currentPlayer, s.lastThrower, s.doublesCount, s.gameSaved};
  out += numberLine(turn);
  out += kLineEnd;
  out += checkLine(out);
  return out;
}

std::optional<AutoSaveFault> readAutoSave(std::string_view bytes, const Tables& tables,
                                          GameState& into) {
  const AutoSaveFault damaged{AutoSaveFault::Kind::kDamaged};
  const AutoSaveFault broken{AutoSaveFault::Kind::kBroken};
  if (bytes.size() < kCheckLineSize) return damaged;
  const std::string_view body = bytes.substr(0, bytes.size() - kCheckLineSize);
  if (bytes.substr(body.size()) != checkLine(body)) return damaged;

  // The turn's line is the last one of the body; the saved game's lines come before it.
  if (body.size() < kLineEnd.size() || !body.ends_with(kLineEnd)) return broken;
  const std::size_t turnStart = body.rfind(kLineEnd, body.size() - kLineEnd.size() - 1);
  if (turnStart == std::string_view::npos) return broken;
  const std::string_view saved = body.substr(0, turnStart + kLineEnd.size());
  const std::string_view turnLine = body.substr(saved.size());

  GameState g = into;
  if (readSavedGame(saved, tables, g)) return broken;

  ItemReader reader(turnLine);
  std::array<long long, 4> turn{};
  for (long long& value : turn) {
    if (reader.atEnd()) return broken;
    const auto number = wholeNumberItem(reader.readNumber());
    if (!number) return broken;
    value = *number;
  }
  if (!reader.atEnd()) return broken;
  const auto [seat, thrower, doubles, saved_] = turn;
  // The seat to move is one in play; a seat that left the game keeps a single blank as name.
  if (seat < 1 || seat > g.seatCount || g.players[static_cast<int>(seat)].name == " ") {
    return broken;
  }
  if (thrower < 0 || thrower > g.seatCount) return broken;
  // Three doubles send the thrower to jail and start the count again: at most two stay owed.
  if (doubles < 0 || doubles > 2) return broken;
  if (saved_ != 0 && saved_ != 1) return broken;
  g.currentPlayer = static_cast<int>(seat);
  g.lastThrower = static_cast<int>(thrower);
  g.doublesCount = static_cast<int>(doubles);
  g.gameSaved = static_cast<int>(saved_);
  into = std::move(g);
  return std::nullopt;
}

}  // namespace valdo
