// The game in a real xterm with its default settings, keys pressed as X key events: the setup,
// seats changed with F1 and with Alt+1, the options with Ctrl+F1 and Alt+O, the end of the game
// with Alt+0 and F10, and the bars of the listing and the deed card without a line of background
// in them. xterm sends Alt as the character with its eighth bit set, which tmux never does.
#include <gtest/gtest.h>

#include "e2e/xterm_window.h"

namespace valdo::e2e {
namespace {

struct Locale {
  const char* name;
  const char* lang;
};
void PrintTo(const Locale& locale, std::ostream* os) {
  *os << "LANG=" << locale.lang;
}

class GameInXterm : public testing::TestWithParam<Locale> {
 protected:
  void SetUp() override {
    if (!haveXterm()) GTEST_SKIP() << "xterm, Xvfb, xdotool or xwd (x11-apps) is not installed";
  }
  ScratchDir dir;
};

// Whether every pixel of the cell at (row, col) of an 80 x 25 window has one colour.
testing::AssertionResult solidCell(const XwdPicture& picture, int row, int col) {
  const int w = picture.width() / 80;
  const int h = picture.height() / 25;
  const std::uint32_t first = picture.pixel((col - 1) * w, (row - 1) * h);
  for (int y = (row - 1) * h; y < row * h; ++y) {
    for (int x = (col - 1) * w; x < col * w; ++x) {
      if (picture.pixel(x, y) != first) {
        return testing::AssertionFailure()
               << "cell " << row << "," << col << " (" << w << " x " << h
               << " pixels) has another colour at pixel row " << y - (row - 1) * h;
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST_P(GameInXterm, AltKeysAsXtermSendsThemAndSeamlessBars) {
  XtermWindow xterm(
      {VALDO_BINARY, "--pause-unit", "0", "--sound", "off", "--seed", "1", "--dir", dir.file("")},
      GetParam().lang, dir);
  // Every key below changes the picture, so each step waits for the one before it to show.
  XwdPicture shown = xterm.waitForFirstScreen();
  auto step = [&](std::initializer_list<std::string_view> keys, std::string_view what) {
    xterm.keys(keys);
    shown = xterm.waitForChange(shown, what);
    return shown;
  };
  step({"Return"}, "the second help screen");
  step({"Return"}, "the colour question");
  step({"y"}, "the question about a saved game");
  step({"n"}, "the player count question");
  step({"2"}, "the first name question");
  // Alt+O types its letter into a name: it is Ctrl+F1 only where a single key is read.
  for (const char* key : {"shift+l", "shift+o", "alt+o", "shift+s"}) step({key}, key);
  step({"Return"}, "the second name question");
  for (const char* key : {"shift+b", "shift+o", "shift+b"}) step({key}, key);
  step({"Return"}, "the computer question");
  step({"y"}, "the deal question");
  const XwdPicture first = step({"y"}, "the game screen of the first seat");

  // The bars of the listing's first two slots (in dark colours) and the deed card's band.
  for (const auto& [row, col] : {std::pair{2, 43}, {2, 65}, {3, 43}, {3, 10}, {4, 20}}) {
    EXPECT_TRUE(solidCell(first, row, col));
  }

  // F1 to the next seat and round the three seats back to the first.
  const XwdPicture second = step({"F1"}, "the second seat");
  const XwdPicture third = step({"F1"}, "the computer's seat");
  xterm.keys({"F1"});
  xterm.waitFor(first, "the first seat again");
  // Alt+1 is F1.
  xterm.keys({"alt+1"});
  xterm.waitFor(second, "the second seat by Alt+1");
  xterm.keys({"alt+1"});
  xterm.waitFor(third, "the computer's seat by Alt+1");
  xterm.keys({"F1"});
  xterm.waitFor(first, "the first seat");
  shown = first;

  // Ctrl+F1 and Alt+O open the same options screen.
  const XwdPicture options = step({"ctrl+F1"}, "the options screen");
  step({"Escape"}, "the game screen after the options");
  xterm.keys({"alt+o"});
  xterm.waitFor(options, "the options screen by Alt+O");
  shown = options;
  step({"Escape"}, "the game screen after the options");

  // Alt+0 and F10 ask the same question about saving; Esc goes back to the game.
  const XwdPicture save = step({"alt+0"}, "the save question by Alt+0");
  step({"Escape"}, "the game screen after the save question");
  xterm.keys({"F10"});
  xterm.waitFor(save, "the save question by F10");
  shown = save;
  step({"y"}, "the standings after the save");
  xterm.keys({"Return"});
  EXPECT_EQ(xterm.waitForExit(), 0);
  // The name came through as typed, with the letter of Alt+O (code page 437 in the file).
  EXPECT_NE(readFile(dir.file("VALDO.DAT")).find("LO\x8bS"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Locales, GameInXterm,
                         testing::Values(Locale{"Utf8", "C.UTF-8"}, Locale{"EightBit", "C"}),
                         [](const testing::TestParamInfo<Locale>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace valdo::e2e
