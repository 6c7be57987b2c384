#include "platform/terminal/cell_look.h"

#include <gtest/gtest.h>

namespace valdo {
namespace {

CellLook colour(int fg, int bg, bool bold = false, bool blink = false) {
  CellLook l;
  l.useColor = true;
  l.fg = fg;
  l.bg = bg;
  l.bold = bold;
  l.blink = blink;
  return l;
}

CellLook grey(bool bold, bool reverse, bool underline, bool hidden) {
  CellLook l;
  l.bold = bold;
  l.reverse = reverse;
  l.underline = underline;
  l.hidden = hidden;
  return l;
}

TEST(CellLook, ColourAttributes) {
  using D = ColorDepth;
  struct Case {
    std::uint8_t attr;
    bool blinkMode;
    ColorDepth depth;
    CellLook look;
  };
  const Case cases[] = {
      {0x1E, false, D::Palette256, colour(14, 1)},
      {0x07, true, D::Sixteen, colour(7, 0)},
      // The top bit: a bright background with blinking off, blinking with it on.
      {0x9E, false, D::Sixteen, colour(14, 9)},
      {0xF0, false, D::Sixteen, colour(0, 15)},
      {0x9E, true, D::Sixteen, colour(14, 1, false, true)},
      // Eight colours: bright foregrounds are bold, bright backgrounds their dark version.
      {0x9E, false, D::Eight, colour(6, 1, true)},
      {0x08, false, D::Eight, colour(0, 0, true)},
      // ... unless the text is the dark version of its bright background: it stays readable.
      {0x80, false, D::Eight, colour(0, 7)},
      {0x91, false, D::Eight, colour(1, 7)},
      {0xF7, false, D::Eight, colour(7, 0)},
      {0xF7, true, D::Eight, colour(7, 7, false, true)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lookOf(c.attr, c.blinkMode, true, c.depth), c.look) << int(c.attr);
  }
}

TEST(CellLook, MonochromeInGreys) {
  struct Case {
    std::uint8_t attr;
    CellLook look;
  };
  const Case cases[] = {
      {0x07, grey(false, false, false, false)},  // normal
      {0x0F, grey(true, false, false, false)},   // bright
      {0x70, grey(false, true, false, false)},   // reverse
      {0x01, grey(false, false, true, false)},   // underline
      {0x00, grey(false, false, false, true)},   // invisible
      {0x88, grey(true, false, false, true)},    // invisible, also with the top bits
      {0x77, grey(false, false, false, false)},  // the adapter shows light on light as normal
      {0x10, grey(false, false, false, false)},  // and black on blue too
      {0x71, grey(false, false, true, false)},   // underlined, not reverse
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lookOf(c.attr, false, false, ColorDepth::Palette256), c.look) << int(c.attr);
  }
  // A colour display on a terminal without colour is shown in greys by lightness; text on a
  // coloured bar stays readable, text in its background's colour stays unseen.
  const Case colourInGreys[] = {
      {0x1E, grey(true, false, false, false)},   // yellow on blue
      {0x10, grey(false, false, false, false)},  // black on blue
      {0x70, grey(false, true, false, false)},   // black on light grey
      {0xE0, grey(false, true, false, false)},   // black on yellow (bright background)
      {0x44, grey(false, false, false, true)},   // red on red
      {0x0C, grey(true, false, false, false)},   // light red on black
  };
  for (const Case& c : colourInGreys) {
    EXPECT_EQ(lookOf(c.attr, false, true, ColorDepth::None), c.look) << int(c.attr);
  }
}

TEST(CellLook, PcColourOrderBecomesTerminalOrder) {
  // PC: black blue green cyan red magenta brown grey; ANSI: black red green yellow blue ...
  const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 8; ++pc) {
    EXPECT_EQ(terminalColor(pc, ColorDepth::Eight), ansi[pc]);
    EXPECT_EQ(terminalColor(pc, ColorDepth::Sixteen), ansi[pc]);
    EXPECT_EQ(terminalColor(pc + 8, ColorDepth::Sixteen), ansi[pc] + 8);
  }
  // With 256 colours brown is brown (175,95,0), not the dark yellow of the ANSI set.
  EXPECT_EQ(terminalColor(6, ColorDepth::Palette256), 130);
  EXPECT_EQ(terminalColor(14, ColorDepth::Palette256), 227);
  EXPECT_EQ(colorDepthFor(8), ColorDepth::Eight);
  EXPECT_EQ(colorDepthFor(16), ColorDepth::Sixteen);
  EXPECT_EQ(colorDepthFor(256), ColorDepth::Palette256);
  EXPECT_EQ(colorDepthFor(0), ColorDepth::None);
}

// A full block is a reversed blank in its own colours wherever that looks the same: with 256 or
// 16 colours always, with 8 colours and in greys unless bold stands for a bright colour.
TEST(CellLook, FullBlocksAreReversedBlanksWhereTheyLookTheSame) {
  using D = ColorDepth;
  struct Case {
    std::uint8_t attr;
    bool blinkMode;
    bool colorDisplay;
    ColorDepth depth;
    bool unicode;
    std::optional<CellLook> blank;
  };
  auto reversed = [](CellLook l) {
    l.reverse = !l.reverse;
    return l;
  };
  const std::optional<CellLook> none;
  const Case cases[] = {
      // Light cyan and yellow bars, with the bright colours themselves.
      {0x0B, false, true, D::Palette256, true, reversed(colour(11, 0))},
      {0x7E, false, true, D::Sixteen, true, reversed(colour(14, 7))},
      // A bright background under the block stays as it is (unseen either way).
      {0xF4, false, true, D::Palette256, true, reversed(colour(4, 15))},
      // Eight colours: a dark block is its colour reversed; a bright one is bold, which shows
      // as bright only on a character.
      {0x04, false, true, D::Eight, true, reversed(colour(4, 0))},
      {0x0E, false, true, D::Eight, true, none},
      // Blinking shows only on a character.
      {0x84, true, true, D::Palette256, true, none},
      // Greys: light on dark reversed, dark on light unreversed, the underline left off.
      {0x07, false, false, D::None, true, reversed(grey(false, false, false, false))},
      {0x70, false, false, D::None, true, grey(false, false, false, false)},
      {0x01, false, false, D::None, true, reversed(grey(false, false, false, false))},
      {0x0F, false, false, D::None, true, none},
      {0x44, false, true, D::None, true, none},  // hidden: a blank without colour anyway
      // Without Unicode there is no block character: a blank, bold or not.
      {0x0E, false, true, D::Eight, false, reversed(colour(6, 0, true))},
      {0x00, false, false, D::None, false, none},
  };
  for (const Case& c : cases) {
    const CellLook look = lookOf(c.attr, c.blinkMode, c.colorDisplay, c.depth);
    EXPECT_EQ(fullBlockAsBlank(look, c.unicode), c.blank)
        << int(c.attr) << " " << int(c.depth) << " unicode " << c.unicode;
  }
}

TEST(CellLook, NarrowGlyphsWithoutUnicode) {
  EXPECT_EQ(narrowGlyph('A'), (NarrowGlyph{'A', false}));
  EXPECT_EQ(narrowGlyph(0xC9), (NarrowGlyph{'l', true}));  // ╔ as a corner
  EXPECT_EQ(narrowGlyph(0xCD), (NarrowGlyph{'q', true}));  // ═ as a line
  EXPECT_EQ(narrowGlyph(0xD1), (NarrowGlyph{'w', true}));  // ╤ as a tee
  EXPECT_EQ(narrowGlyph(0xDF), (NarrowGlyph{'0', true}));  // ▀ as a block
  EXPECT_EQ(narrowGlyph(0xAE), (NarrowGlyph{'<', false}));
  EXPECT_EQ(narrowGlyph(0xAF), (NarrowGlyph{'>', false}));
  EXPECT_EQ(narrowGlyph(0x82), (NarrowGlyph{'e', false}));  // é
  EXPECT_EQ(narrowGlyph(0x9A), (NarrowGlyph{'U', false}));  // Ü
  EXPECT_EQ(narrowGlyph(0x00), (NarrowGlyph{' ', false}));
}

}  // namespace
}  // namespace valdo
