#pragma once
// Playing the game through the pane as a person would: the setup questions, reading the
// holdings listing and the dice off the screen, finishing a move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tables.h"
#include "e2e/tmux_pane.h"

namespace valdo::e2e {

// A terminal description the suite runs under, and what it can show.
struct TerminalKind {
  std::string name;  // for the test names
  std::string term;  // TERM
  enum class Colours { Palette256, Sixteen, Eight, None } colours;
  bool blink;  // the description has the blink attribute
  // The terminfo source of a description the system does not have, compiled for the test.
  std::string source = {};
};
inline void PrintTo(const TerminalKind& kind, std::ostream* os) {
  *os << kind.term;
}

// Whether a cell shows the PC foreground colour `pc` as this kind of terminal should: its
// palette colour with 256 colours; the ANSI colour with sixteen; the dark version, bold for the
// bright half, with eight; no colour at all, bold for the bright half, in monochrome.
testing::AssertionResult showsForeground(const ScreenCell& cell, int pc, const TerminalKind& kind);

// The texts of the setup questions on the prompt line.
inline constexpr std::string_view kColourQuestion = "Are You Playing on a Color Computer (Y-N)?";
inline constexpr std::string_view kContinueQuestion =
    "Is this a continuation of a prior game (Y-N)?";
inline constexpr std::string_view kCountQuestion = "How Many Players will be playing (1-4)?";
inline constexpr std::string_view kComputerQuestion = "May I play too?";
inline constexpr std::string_view kDealQuestion = "Do you wish to have the properties distributed?";
inline constexpr std::string_view kInterruptedQuestion =
    "Continue the game that was interrupted (Y-N)?";
inline constexpr std::string_view kEndOfTurn = "PRESS ANY KEY TO CONTINUE";
inline constexpr std::string_view kMenuLine =
    "1-Nxt  2-Buy Houses  3-Roll  4-Mor  5-Trade  6-Un-Mor  7-Board  9-Snd  10-End";

// Waits for `question` on the prompt line (row 23) and answers it with the key `key`.
void answer(TmuxPane& pane, std::string_view question, std::string_view key);
// From the first help screen to the colour question on the third.
void passHelpScreens(TmuxPane& pane);
// From the colour question to the game screen of a new game: colour display, the humans'
// names, the computer if asked, the properties dealt if asked.
CapturedScreen setUpNewGame(TmuxPane& pane, const std::vector<std::string>& names, bool computer,
                            bool deal);
// The same from the count question on, for a start that asked something else first.
CapturedScreen enterNewGame(TmuxPane& pane, const std::vector<std::string>& names, bool computer,
                            bool deal);
// One turn of the human seat to move in a dealt game (nothing to buy): F3, the move, any key at
// the end-of-turn prompt, and the next seat greeted.
void playHumanTurn(TmuxPane& pane);
// The game screen is up with the listing of `seatName` ("ANN" or "I" for the computer).
CapturedScreen waitForListingOf(TmuxPane& pane, std::string_view seatName);

// The holdings listing on the right of the game screen.
struct Listing {
  std::string header;              // row 1, columns 41 to 78
  std::vector<std::string> deeds;  // the names on the numbered lines, in slot order
};
Listing readListing(const CapturedScreen& screen);

// The two dice drawn beside the deed card (rows 3 to 12): the number of pips on each.
std::pair<int, int> readDice(const CapturedScreen& screen);
// The square whose title deed card is shown (its name on row 4 of the card), or 0.
int shownDeedSquare(const CapturedScreen& screen, const Tables& tables);

// After F3 for a human: answers what the move asks on the way (the income tax choice, the
// throw for a utility's rent, passing GO) until the end-of-turn prompt. Returns the dice as
// they stood when the move had been made, before any further throw.
std::pair<int, int> finishMove(TmuxPane& pane);

// The message area, rows 17 to 23, columns 1 to 39, one string.
std::string messageArea(const CapturedScreen& screen);

}  // namespace valdo::e2e
