#pragma once
// The table of the ten best winners, each with up to four opponents, and its file "VALDO.SCR":
// for every place in use, the five entries of the place, each as a holder line and a score
// line.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/game.h"

namespace valdo {

using HighScoreTable = std::array<HighScorePlace, 11>;  // [place 1..10][1..5]
inline constexpr int kPlaces = 10;
inline constexpr int kColumns = 5;
inline constexpr std::string_view kHighScoreFile = "VALDO.SCR";
// A file the game writes has at most 100 short lines; anything past this is never read.
inline constexpr std::size_t kHighScoreLimit = 1 << 16;

// Every holder six blanks, every score 0: the table a program run starts with.
void clearHighScores(Game& game);
void clearHighScores(HighScoreTable& table);

// A name as the table holds it: left-justified in six blanks, longer text cut to six.
std::string holderText(std::string_view name);

// Reads the file's entries into the table, place by place and column by column, until the
// file ends; entries not read keep what they held. An entry that is broken (a holder without
// its score, a score that is not a whole number, a holder the file could not carry back) ends
// the reading there: the entries before it are kept, it and the rest are ignored, and the
// result is false.
bool readHighScores(std::string_view bytes, HighScoreTable& table);

// The file's bytes: every place whose winner score is not 0, in place order.
std::string writeHighScores(const HighScoreTable& table);

// Enters the winner (seat `winner`, net worths by seat) at the first place whose winner score
// is below the winner's net worth, with the other seats in play as opponents. Returns the
// place, or 0 when the winner does not enter the table.
int enterWinner(HighScoreTable& table, const GameState& state,
                const std::array<int, kSeats + 1>& worth, int winner);

// Takes `place` out of the table (the first place that holds exactly it), moving the places
// below it up. False when no place holds it.
bool removePlace(HighScoreTable& table, const HighScorePlace& place);

}  // namespace valdo
