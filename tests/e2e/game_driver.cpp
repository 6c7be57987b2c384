/*
 * Plays the game by sending keys to a tmux pane and reads its state back from captured screens.
 * Each key goes out only after the text that calls for it has appeared, so nothing depends on
 * timing. The setup functions chain from the help screens through the questions to the first
 * listing, and a turn is F3 followed by finishMove. Nothing is remembered between calls: the
 * readers work only on the screen they are given, by fixed rows and columns counted from 1.
 */
#include "e2e/game_driver.h"

#include <array>

namespace valdo::e2e {
namespace {

constexpr std::array<int, 16> kPalette256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                             240, 63, 83, 87, 203, 207, 227, 231};
// PC colours number blue as 1 and red as 4, ANSI the other way round, so the two bits swap: PC 3
// (cyan) becomes 6, PC 6 (brown) becomes 3.
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Text that is all blanks gives an empty string, which is how readListing sees an unnumbered line.
std::string trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  s.erase(0, first);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The name on a listing line: the bar's blocks and the centring blanks taken away.
std::string barText(const CapturedScreen& screen, int row, int col, int width) {
  std::string out;
  // Goes cell by cell because a block is several bytes in UTF-8 but fills one column.
  for (int c = col; c < col + width; ++c) {
    const std::string& ch = screen.cell(row, c).ch;
    out += ch == "█" ? " " : ch;
  }
  return trimmed(out);
}

bool atPrompt(const CapturedScreen& s) {
  return s.text(22, 1, static_cast<int>(kEndOfTurn.size())) == kEndOfTurn;
}

}  // namespace

// `pc` must be 0 to 15, as it indexes the palette table unchecked.
testing::AssertionResult showsForeground(const ScreenCell& cell, int pc, const TerminalKind& kind) {
  int fg = -1;
  bool bold = pc >= 8;
  switch (kind.colours) {
    case TerminalKind::Colours::Palette256:
      fg = kPalette256[static_cast<std::size_t>(pc)];
      bold = false;
      break;
    case TerminalKind::Colours::Sixteen:
      // PC 12 is expected as 1 + 8 = 9 without bold; with eight colours the same PC 12 is 1 with
      // bold.
      fg = kAnsi[static_cast<std::size_t>(pc & 7)] + (pc >= 8 ? 8 : 0);
      bold = false;
      break;
    case TerminalKind::Colours::Eight:
      fg = kAnsi[static_cast<std::size_t>(pc & 7)];
      break;
    case TerminalKind::Colours::None:
      break;
  }
  if (cell.fg == fg && cell.bold == bold) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "\"" << cell.ch << "\" has colour " << cell.fg << (cell.bold ? " bold" : "")
         << ", PC colour " << pc << " on " << kind.term << " is " << fg << (bold ? " bold" : "");
}

void answer(TmuxPane& pane, std::string_view question, std::string_view key) {
  pane.waitForTextAt(23, 1, question);
  pane.keys({key});
}

void passHelpScreens(TmuxPane& pane) {
  pane.waitForTextAt(24, 1, "Press any key to continue...");
  pane.waitForTextAt(1, 34, "VALDORIN IV");
  pane.keys({"Enter"});
  pane.waitForTextAt(3, 1, "Up to 4 people can play.");
  pane.keys({"Enter"});
  pane.waitForTextAt(23, 1, kColourQuestion);
}

CapturedScreen setUpNewGame(TmuxPane& pane, const std::vector<std::string>& names, bool computer,
                            bool deal) {
  answer(pane, kColourQuestion, "y");
  answer(pane, kContinueQuestion, "n");
  return enterNewGame(pane, names, computer, deal);
}

CapturedScreen enterNewGame(TmuxPane& pane, const std::vector<std::string>& names, bool computer,
                            bool deal) {
  answer(pane, kCountQuestion, std::to_string(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    pane.waitForTextAt(23, 1, "Player  " + std::to_string(i + 1) + " , please enter your name..");
    pane.type(names[i]);
    pane.keys({"Enter"});
  }
  answer(pane, kComputerQuestion, computer ? "y" : "n");
  answer(pane, kDealQuestion, deal ? "y" : "n");
  // `names` must not be empty; the first name entered is the seat whose listing is awaited.
  return waitForListingOf(pane, names.front());
}

void playHumanTurn(TmuxPane& pane) {
  pane.keys({"F3"});
  finishMove(pane);
  pane.keys({"Space"});
  // Waiting for the greeting keeps a following finishMove from taking this turn's prompt for its
  // own.
  pane.waitForTextAt(17, 1, "OK");
}

CapturedScreen waitForListingOf(TmuxPane& pane, std::string_view seatName) {
  return pane.waitUntil(
      [&](const CapturedScreen& s) {
        // The computer's seat needs " now" as well, since a bare "I" would match any header
        // beginning with that letter.
        return s.text(25, 1, static_cast<int>(kMenuLine.size())) == kMenuLine &&
               readListing(s).header.starts_with(std::string(seatName) +
                                                 (seatName == "I" ? " now" : ""));
      },
      "the game screen with the listing of " + std::string(seatName));
}

Listing readListing(const CapturedScreen& screen) {
  Listing listing;
  listing.header = trimmed(screen.text(1, 41, 38));
  for (int row = 2; row <= 23; ++row) {
    const std::string number = trimmed(screen.text(row, 41, 2));
    // The numbers must run on without a gap: after two deeds the next row has to show 3, or the
    // listing ends there.
    if (number != std::to_string(listing.deeds.size() + 1)) break;
    listing.deeds.push_back(barText(screen, row, 43, 24));
  }
  return listing;
}

std::pair<int, int> readDice(const CapturedScreen& screen) {
  auto pips = [&](int firstRow) {
    int n = 0;
    // Counts every non-blank cell in the three rows and seven columns inside a die, whatever
    // character draws the pip.
    for (int row = firstRow; row < firstRow + 3; ++row) {
      for (int col = 30; col <= 36; ++col) n += screen.cell(row, col).ch != " " ? 1 : 0;
    }
    return n;
  };
  return {pips(4), pips(9)};
}

int shownDeedSquare(const CapturedScreen& screen, const Tables& tables) {
  const std::string name = barText(screen, 4, 2, 24);
  for (int sq = 1; sq <= kSquares; ++sq) {
    if (tables.squares[static_cast<std::size_t>(sq)].name == name) return sq;
  }
  return 0;
}

std::string messageArea(const CapturedScreen& screen) {
  std::string out;
  // The line break after each row means a search finds only text that lies within one row.
  for (int row = 17; row <= 23; ++row) out += screen.text(row, 1, 39) + "\n";
  return out;
}

std::pair<int, int> finishMove(TmuxPane& pane) {
  // Each question is answered once: its text stays in the message area after the answer.
  bool taxAnswered = false;
  bool utilityThrown = false;
  bool goPassed = false;
  auto has = [](const CapturedScreen& s, std::string_view text) {
    return messageArea(s).find(text) != std::string::npos;
  };
  auto taxAsked = [&](const CapturedScreen& s) {
    return !taxAnswered && has(s, "DO YOU WANT TO PAY $200..");
  };
  auto utilityAsked = [&](const CapturedScreen& s) {
    // Once the area also says OWE, the throw is no longer being waited for, so F3 is not sent.
    return !utilityThrown && has(s, "TIMES THE VALUE ON THE DICE") && !has(s, "OWE");
  };
  auto goShown = [&](const CapturedScreen& s) { return !goPassed && has(s, "PASSING GO"); };
  auto stopped = [&](const CapturedScreen& s) {
    return atPrompt(s) || taxAsked(s) || utilityAsked(s) || goShown(s);
  };
  CapturedScreen s = pane.waitUntil(stopped, "the move to end or to ask something");
  // Read before the loop, because F3 for a utility throws the dice again.
  const std::pair<int, int> dice = readDice(s);
  // The prompt wins over any question text still showing. Each answer sets its flag, otherwise the
  // next wait would stop at once on the same old text and send the key again.
  while (!atPrompt(s)) {
    if (taxAsked(s)) {
      pane.keys({"y"});
      taxAnswered = true;
    } else if (utilityAsked(s)) {
      pane.keys({"F3"});
      utilityThrown = true;
    } else if (goShown(s)) {
      pane.keys({"Enter"});
      goPassed = true;
    }
    s = pane.waitUntil(stopped, "the move to end or to ask something");
  }
  return dice;
}

}  // namespace valdo::e2e
