#include "platform/terminal/cell_look.h"

#include <array>
#include <string_view>

namespace valdo {
namespace {

// PC colour order -> ANSI colour order (black red green yellow blue magenta cyan white).
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC colours in the 256-colour palette: the 6x6x6 cube has 0, 95, 175 and 255 where the
// PC has 0, 85, 170 and 255, and the grey ramp has 88 and 168.
constexpr std::array<int, 16> kPalette256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                             240, 63, 83, 87, 203, 207, 227, 231};

// Whether a PC colour reads as light when only light and dark can be shown.
bool isLight(int pcColor) {
  constexpr std::array<bool, 16> kLight = {false, false, false, false, false, false, false, true,
                                           false, false, true,  true,  true,  true,  true,  true};
  return kLight[pcColor & 15];
}

}  // namespace

ColorDepth colorDepthFor(int colors) {
  if (colors >= 256) return ColorDepth::Palette256;
  if (colors >= 16) return ColorDepth::Sixteen;
  if (colors >= 8) return ColorDepth::Eight;
  return ColorDepth::None;
}

CellLook lookOf(std::uint8_t attr, bool blinkMode, bool colorDisplay, ColorDepth depth) {
  CellLook look;
  const bool top = (attr & 0x80) != 0;
  look.fg = attr & 0x0F;
  look.bg = (attr >> 4) & 0x07;
  if (top) {
    if (blinkMode) {
      look.blink = true;
    } else {
      look.bg += 8;
    }
  }
  if (colorDisplay && depth != ColorDepth::None) {
    look.useColor = true;
    if (depth == ColorDepth::Eight) {
      const bool brightBackground = look.bg >= 8;
      if (look.fg >= 8) {
        look.fg -= 8;
        look.bold = true;
      }
      look.bg &= 7;  // the nearest of the eight: the same colour without its brightness
      // Dark text on a bright background of its own colour (black on dark grey) would vanish
      // on its dark version; a grey keeps it readable.
      if (brightBackground && !look.bold && look.fg == look.bg) look.bg = look.fg == 7 ? 0 : 7;
    }
    return look;
  }
  const int fg = look.fg;
  const int bg = look.bg;
  look.fg = 7;
  look.bg = 0;
  look.bold = fg >= 8;
  if (!colorDisplay) {
    // The monochrome adapter knows four looks: black on black is invisible, black on light
    // grey is reverse video, foreground 1 is underlined, everything else is normal text.
    const int dimFg = fg & 7;
    const int dimBg = bg & 7;
    look.hidden = dimFg == 0 && dimBg == 0;
    look.reverse = dimFg == 0 && dimBg == 7;
    look.underline = dimFg == 1;
    return look;
  }
  // A colour picture on a terminal without colour: light backgrounds in reverse video, so that
  // coloured bars and bands keep their text readable; only text in the colour of its own
  // background stays unseen, as it is on a colour screen.
  look.reverse = isLight(bg);
  look.hidden = fg == bg;
  return look;
}

int terminalColor(int pcColor, ColorDepth depth) {
  pcColor &= 15;
  switch (depth) {
    case ColorDepth::Palette256:
      return kPalette256[pcColor];
    case ColorDepth::Sixteen:
      return kAnsi[pcColor & 7] + (pcColor >= 8 ? 8 : 0);
    case ColorDepth::Eight:
      return kAnsi[pcColor & 7];
    case ColorDepth::None:
      break;
  }
  return -1;
}

std::optional<CellLook> fullBlockAsBlank(CellLook look, bool unicode) {
  if (look.hidden) return std::nullopt;
  if (unicode && (look.bold || look.blink)) return std::nullopt;
  look.reverse = !look.reverse;
  look.underline = false;
  return look;
}

NarrowGlyph narrowGlyph(std::uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return {static_cast<char>(code), false};
  auto acs = [](char c) { return NarrowGlyph{c, true}; };
  auto plain = [](char c) { return NarrowGlyph{c, false}; };
  switch (code) {
    case 0x00:
    case 0xFF:
      return plain(' ');
    case 0xB3:
    case 0xBA:
      return acs('x');
    case 0xC4:
    case 0xCD:
      return acs('q');
    case 0xDA:
    case 0xC9:
    case 0xD5:
    case 0xD6:
      return acs('l');
    case 0xBF:
    case 0xBB:
    case 0xB8:
    case 0xB7:
      return acs('k');
    case 0xC0:
    case 0xC8:
    case 0xD4:
    case 0xD3:
      return acs('m');
    case 0xD9:
    case 0xBC:
    case 0xBE:
    case 0xBD:
      return acs('j');
    case 0xC3:
    case 0xC6:
    case 0xC7:
    case 0xCC:
      return acs('t');
    case 0xB4:
    case 0xB5:
    case 0xB6:
    case 0xB9:
      return acs('u');
    case 0xC2:
    case 0xD1:
    case 0xD2:
    case 0xCB:
      return acs('w');
    case 0xC1:
    case 0xCF:
    case 0xD0:
    case 0xCA:
      return acs('v');
    case 0xC5:
    case 0xD8:
    case 0xD7:
    case 0xCE:
      return acs('n');
    case 0xB0:
    case 0xB1:
    case 0xB2:
      return acs('a');
    case 0xDB:  // drawn as a reversed blank (fullBlockAsBlank); the block where it is not
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
    case 0xFE:
      return acs('0');
    case 0x04:
      return acs('`');
    case 0x07:
    case 0xF9:
    case 0xFA:
      return acs('~');
    case 0x18:
    case 0x1E:
      return acs('-');
    case 0x19:
    case 0x1F:
      return acs('.');
    case 0x1A:
    case 0x10:
      return acs('+');
    case 0x1B:
    case 0x11:
      return acs(',');
    case 0xF8:
      return acs('f');
    case 0xF1:
      return acs('g');
    case 0xF3:
      return acs('y');
    case 0xF2:
      return acs('z');
    case 0xE3:
      return acs('{');
    case 0x9C:
      return acs('}');
    case 0xAE:
      return plain('<');
    case 0xAF:
      return plain('>');
    case 0x7F:
      return plain('^');
    default:
      break;
  }
  // Accented letters as their plain letters, as far as there is one.
  static constexpr std::string_view kLatin = "CueaaaaceeeiiiAAEaAooouuyOU";  // 0x80 .. 0x9A
  if (code >= 0x80 && code < 0x80 + kLatin.size()) return plain(kLatin[code - 0x80]);
  static constexpr std::string_view kLatin2 = "aiounN";  // 0xA0 .. 0xA5
  if (code >= 0xA0 && code < 0xA0 + kLatin2.size()) return plain(kLatin2[code - 0xA0]);
  return plain('?');
}

}  // namespace valdo
