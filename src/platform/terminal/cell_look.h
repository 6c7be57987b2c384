#pragma once
// How one cell of the PC text screen is shown on a terminal: which colours, which attributes,
// and, where the terminal cannot show Unicode, which plain or line-drawing character.
#include <cstdint>
#include <optional>

namespace valdo {

// What the terminal can do with colour.
enum class ColorDepth {
  None,        // attributes only
  Eight,       // the eight ANSI colours (the Linux console): bright foregrounds as bold,
               // bright backgrounds as their dark version
  Sixteen,     // the sixteen ANSI colours
  Palette256,  // the xterm 256-colour palette, which has the PC's exact colours (brown too)
};

ColorDepth colorDepthFor(int colors);

struct CellLook {
  bool useColor = false;  // fg and bg are PC colour indexes to show; otherwise attributes only
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool hidden = false;  // show a blank: the character would be invisible on the PC screen
  bool operator==(const CellLook&) const = default;
};

// The attribute byte: foreground in the low four bits, background in bits 4-6, and the top bit
// blinking (blinkMode) or brightening the background. A monochrome display shows it as the
// monochrome adapter did; a colour display on a terminal without colour shows it in greys:
// reverse for a light background, bold for a bright foreground.
CellLook lookOf(std::uint8_t attr, bool blinkMode, bool colorDisplay, ColorDepth depth);

// The terminal's colour number for a PC colour index 0..15 (black, blue, green, cyan, red,
// magenta, brown, light grey, then their bright versions).
int terminalColor(int pcColor, ColorDepth depth);

// The full block (code 0xDB) in the look `look`, drawn as a blank in reverse video: the block
// character of many fonts is shorter than the cell and leaves a line of background under it, so
// that bars read as rows of underscores, while a reversed blank fills its cell in the same
// colour in every terminal and font. Returns the look of that blank (an underline, which cannot
// be seen on a block, is left off), or nothing where the block must stay a character: hidden,
// or bold or blinking, which show on a block (bold as the brighter colour on many terminals) and
// not on a blank. Without `unicode` there is no block character to keep, and only a hidden
// block gives nothing.
std::optional<CellLook> fullBlockAsBlank(CellLook look, bool unicode);

// A stand-in for a code-page-437 character on a terminal without Unicode: a plain ASCII
// character, or (acs) the VT100 line-drawing character named by its letter ('q' line,
// 'x' bar, 'l' corner ...), which curses replaces by an ASCII look-alike where the terminal
// has no such character.
struct NarrowGlyph {
  char ch;
  bool acs;
  bool operator==(const NarrowGlyph&) const = default;
};
NarrowGlyph narrowGlyph(std::uint8_t code);

}  // namespace valdo
