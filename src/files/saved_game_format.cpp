#include "files/saved_game_format.h"

#include <array>
#include <vector>

#include "files/game_file_items.h"

namespace valdo {

namespace {

// The items of the file in reading order, as indices: five names, the seat count, 40 building
// counts, 200 pairs of token entry and holdings slot, five seat records of six numbers, 40
// owner codes, the pot, 27 option texts, the houses and hotels left.
constexpr int kNameItem = 0;  // + seat - 1
constexpr int kSeatCountItem = 5;
constexpr int kBuildingsItem = 5;  // + square
constexpr int kPairsItem = 46;
constexpr int kRecordItem = 446;     // + (seat - 1) * 6 + field
constexpr int kOwnerCodeItem = 475;  // + square
constexpr int kPotItem = 516;
constexpr int kOptionItem = 516;  // + option
constexpr int kHousesItem = 544;
constexpr int kHotelsItem = 545;
constexpr int kItems = 546;

constexpr int tokenItem(int square, int seat) {
  return kPairsItem + ((square - 1) * kSeats + (seat - 1)) * 2;
}
constexpr int slotItem(int slot, int seat) {
  return tokenItem(slot, seat) + 1;
}
enum RecordField { kCash, kPropertyCount, kPosition, kInJail, kJailThrows, kJailCards };
constexpr int recordItem(int seat, RecordField field) {
  return kRecordItem + (seat - 1) * 6 + field;
}

constexpr bool isTextItem(int k) {
  return k < kSeatCountItem || (k > kOptionItem && k <= kOptionItem + kOptions);
}

// The most deeds one seat can hold: every property square.
constexpr int kProperties = 28;
constexpr int kLongestName = 5;

void addNumbers(std::string& out, std::initializer_list<long long> numbers) {
  out += numberLine(std::span<const long long>(numbers.begin(), numbers.size()));
  out += kLineEnd;
}

void addText(std::string& out, std::string_view text) {
  out += text;
  out += kLineEnd;
}

bool within(long long v, long long lo, long long hi) {
  return v >= lo && v <= hi;
}

// A street can carry buildings and the group mark; railroads and utilities belong to no group.
bool isStreet(const Tables& tables, int square) {
  return tables.squares[square].groupNext != 0;
}
bool isProperty(const Tables& tables, int square) {
  return tables.squares[square].initialCode == 0;
}

bool allowedOwnerCode(const Tables& tables, int square, long long code, int seatCount) {
  if (!isProperty(tables, square)) return code == tables.squares[square].initialCode;
  if (code == 0) return true;
  for (int p = 1; p <= seatCount; ++p) {
    if (code == p || code == p + 20) return true;
    if (code == p + 10 && isStreet(tables, square)) return true;
  }
  return false;
}

}  // namespace

std::string writeSavedGame(const GameState& s) {
  std::string out;
  for (int p = 1; p <= kSeats; ++p) addText(out, s.players[p].name);
  addNumbers(out, {s.seatCount});
  for (int sq = 1; sq <= kSquares; ++sq) addNumbers(out, {s.deeds[sq].buildings});
  for (int i = 1; i <= kSquares; ++i) {
    for (int p = 1; p <= kSeats; ++p) addNumbers(out, {s.tokenAt[i][p], s.players[p].holdings[i]});
  }
  for (int p = 1; p <= kSeats; ++p) {
    const Player& pl = s.players[p];
    addNumbers(out,
               {pl.cash, pl.propertyCount, pl.position, pl.inJail, pl.jailThrows, pl.jailCards});
  }
  for (int sq = 1; sq <= kSquares; ++sq) addNumbers(out, {s.deeds[sq].ownerCode});
  addNumbers(out, {s.freeParkingPot});
  for (int i = 1; i <= kOptions; ++i) addText(out, s.options[i]);
  addNumbers(out, {s.bank.housesLeft, s.bank.hotelsLeft});
  return out;
}

std::optional<UnwritableText> findUnwritableText(const GameState& s) {
  for (int p = 1; p <= kSeats; ++p) {
    if (!textItemFits(s.players[p].name)) return UnwritableText{p, 0};
  }
  for (int i = 1; i <= kOptions; ++i) {
    if (!textItemFits(s.options[i])) return UnwritableText{0, i};
  }
  return std::nullopt;
}

std::optional<SavedGameFault> readSavedGame(std::string_view bytes, const Tables& tables,
                                            GameState& into) {
  // Every item is read before any is used: a short file is refused as a whole.
  ItemReader reader(bytes);
  std::array<std::string, kItems> texts;
  std::array<std::size_t, kItems> starts{};
  for (int k = 0; k < kItems; ++k) {
    if (reader.atEnd()) {
      return SavedGameFault{SavedGameFault::Kind::kShort, lineAt(bytes, bytes.size())};
    }
    texts[k] = isTextItem(k) ? reader.readText() : reader.readNumber();
    starts[k] = reader.itemStart();
  }
  const auto broken = [&](int k) {
    return SavedGameFault{SavedGameFault::Kind::kBroken, lineAt(bytes, starts[k])};
  };
  std::array<long long, kItems> v{};
  for (int k = 0; k < kItems; ++k) {
    if (isTextItem(k)) continue;
    const auto number = wholeNumberItem(texts[k]);
    if (!number) return broken(k);
    v[k] = *number;
  }

  // Each item on its own.
  if (!within(v[kSeatCountItem], 1, kSeats)) return broken(kSeatCountItem);
  const int seatCount = static_cast<int>(v[kSeatCountItem]);
  const auto inPlay = [&](int p) { return p <= seatCount; };
  for (int p = 1; p <= kSeats; ++p) {
    const std::string& name = texts[kNameItem + p - 1];
    if (name.size() > kLongestName || !textItemFits(name)) return broken(kNameItem + p - 1);
  }
  for (int sq = 1; sq <= kSquares; ++sq) {
    if (!within(v[kBuildingsItem + sq], 0, 5)) return broken(kBuildingsItem + sq);
  }
  for (int i = 1; i <= kSquares; ++i) {
    for (int p = 1; p <= kSeats; ++p) {
      const long long token = v[tokenItem(i, p)];
      if (token != 0 && token != p) return broken(tokenItem(i, p));
      if (!within(v[slotItem(i, p)], 0, kSquares)) return broken(slotItem(i, p));
    }
  }
  for (int p = 1; p <= kSeats; ++p) {
    const auto field = [&](RecordField f) { return v[recordItem(p, f)]; };
    if (!within(field(kCash), -kLargestAmount, kLargestAmount)) return broken(recordItem(p, kCash));
    // A seat out of play owns nothing; it stands on GO as at setup, or nowhere after it left.
    const long long most = inPlay(p) ? kProperties : 0;
    if (!within(field(kPropertyCount), 0, most)) return broken(recordItem(p, kPropertyCount));
    if (!within(field(kPosition), inPlay(p) ? 1 : 0, kSquares)) {
      return broken(recordItem(p, kPosition));
    }
    if (!within(field(kInJail), 0, 1)) return broken(recordItem(p, kInJail));
    if (inPlay(p) && field(kInJail) == 1 && field(kPosition) != kJail) {
      return broken(recordItem(p, kInJail));
    }
    if (!within(field(kJailThrows), 0, 2)) return broken(recordItem(p, kJailThrows));
    if (!within(field(kJailCards), 0, 32767)) return broken(recordItem(p, kJailCards));
  }
  for (int sq = 1; sq <= kSquares; ++sq) {
    if (!allowedOwnerCode(tables, sq, v[kOwnerCodeItem + sq], seatCount)) {
      return broken(kOwnerCodeItem + sq);
    }
  }
  if (!within(v[kPotItem], -kLargestAmount, kLargestAmount)) return broken(kPotItem);
  for (int i = 1; i <= kOptions; ++i) {
    if (!textItemFits(texts[kOptionItem + i])) return broken(kOptionItem + i);
  }
  if (!within(v[kHousesItem], -kLargestAmount, kLargestAmount)) return broken(kHousesItem);
  if (!within(v[kHotelsItem], -kLargestAmount, kLargestAmount)) return broken(kHotelsItem);

  // Every value is in range now: build the state and check that its parts agree.
  GameState g = into;
  g.seatCount = seatCount;
  for (int p = 1; p <= kSeats; ++p) {
    Player& pl = g.players[p];
    pl.name = texts[kNameItem + p - 1];
    pl.cash = static_cast<int>(v[recordItem(p, kCash)]);
    pl.propertyCount = static_cast<int>(v[recordItem(p, kPropertyCount)]);
    pl.position = static_cast<int>(v[recordItem(p, kPosition)]);
    pl.inJail = static_cast<int>(v[recordItem(p, kInJail)]);
    pl.jailThrows = static_cast<int>(v[recordItem(p, kJailThrows)]);
    pl.jailCards = static_cast<int>(v[recordItem(p, kJailCards)]);
    for (int i = 1; i <= kSquares; ++i) {
      pl.holdings[i] = static_cast<int>(v[slotItem(i, p)]);
      g.tokenAt[i][p] = static_cast<int>(v[tokenItem(i, p)]);
    }
  }
  for (int sq = 1; sq <= kSquares; ++sq) {
    g.deeds[sq].buildings = static_cast<int>(v[kBuildingsItem + sq]);
    g.deeds[sq].ownerCode = static_cast<int>(v[kOwnerCodeItem + sq]);
  }
  g.freeParkingPot = static_cast<int>(v[kPotItem]);
  for (int i = 1; i <= kOptions; ++i) g.options.set(i, texts[kOptionItem + i]);
  g.bank.housesLeft = static_cast<int>(v[kHousesItem]);
  g.bank.hotelsLeft = static_cast<int>(v[kHotelsItem]);

  // Buildings stand only on streets. A street for sale may still carry the buildings of a
  // seat that went bankrupt, as the file allows; this game returns them to the bank's stock,
  // and so does the reader.
  for (int sq = 1; sq <= kSquares; ++sq) {
    Deed& deed = g.deeds[sq];
    if (deed.buildings == 0) continue;
    if (!isStreet(tables, sq)) return broken(kBuildingsItem + sq);
    if (g.ownerOf(sq) != 0) continue;
    if (deed.buildings == 5) {
      addMoney(g.bank.hotelsLeft, 1);
    } else {
      addMoney(g.bank.housesLeft, deed.buildings);
    }
    deed.buildings = 0;
  }
  for (int p = 1; p <= kSeats; ++p) {
    const Player& pl = g.players[p];
    // The holdings list exactly the squares whose owner codes name the seat.
    std::array<bool, kSquares + 1> listed{};
    for (int i = 1; i <= pl.propertyCount; ++i) {
      const int sq = pl.holdings[i];
      if (sq < 1 || listed[sq] || !isProperty(tables, sq) || g.ownerOf(sq) != p) {
        return broken(slotItem(i, p));
      }
      listed[sq] = true;
    }
    for (int sq = 1; sq <= kSquares; ++sq) {
      if (isProperty(tables, sq) && g.ownerOf(sq) == p && !listed[sq]) {
        return broken(recordItem(p, kPropertyCount));
      }
    }
    // A seat in play has its one token where it stands; a seat out of play has none.
    for (int sq = 1; sq <= kSquares; ++sq) {
      const bool expected = inPlay(p) && sq == pl.position;
      if ((g.tokenAt[sq][p] == p) != expected) return broken(tokenItem(sq, p));
    }
  }

  // The file drops the blanks before a name: a human who typed no name comes back with an
  // empty one, which would shift every line that shows it. Names in play are kept five
  // characters wide, as setup makes them; the computer's "PC" stays as it is.
  for (int p = 1; p <= seatCount; ++p) {
    std::string& name = g.players[p].name;
    if (!g.isComputer(p) && name.size() < kLongestName) name.resize(kLongestName, ' ');
  }
  into = std::move(g);
  return std::nullopt;
}

}  // namespace valdo
