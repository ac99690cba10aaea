#include "gdi/system_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

extern const unsigned char embedded_font_LiberationSans_Bold[];
extern const unsigned long embedded_font_LiberationSans_Bold_size;

namespace win::gdi {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; 0 marks the five unassigned bytes,
// which show the font's missing-glyph box.
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::uint32_t ToUnicode(unsigned char c) {
  return c >= 0x80 && c <= 0x9F ? kCp1252High[c - 0x80] : c;
}

// FreeType stays open for the run: the glyphs are rendered on first use.
FT_Face OpenFace() {
  static FT_Library library = nullptr;
  static FT_Face face = nullptr;
  static bool tried = false;
  if (tried) return face;
  tried = true;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  // Interpreter 40 follows the font's hints only vertically unless monochrome hinting is asked
  // for: stems and counters keep their design widths instead of growing to whole pixels across,
  // which is what keeps the text as narrow as the environment's.
  FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
  FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
  if (FT_New_Memory_Face(library, embedded_font_LiberationSans_Bold,
                         static_cast<FT_Long>(embedded_font_LiberationSans_Bold_size), 0,
                         &face) != 0 ||
      FT_Set_Char_Size(face, kPixelWidth * 64, kPixelSize * 64, 72, 72) != 0) {
    face = nullptr;
  }
  return face;
}

Glyph Render(unsigned char c) {
  Glyph glyph;
  glyph.advance = kPixelSize / 2;  // if the font cannot be had, text still takes room
  FT_Face face = OpenFace();
  if (face == nullptr) return glyph;
  const FT_UInt index = FT_Get_Char_Index(face, ToUnicode(c));
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_AUTOHINT) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  // Unhinted across, a stem is about 1.6 pixels and the monochrome rasteriser makes it one or
  // two by where it falls; widened a little, nearly all come out two, as a bold screen font's.
  FT_Outline_EmboldenXY(&slot->outline, kEmbolden, 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.ink.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x)
      glyph.ink[static_cast<std::size_t>(y) * glyph.width + x] = (row[x / 8] >> (7 - x % 8)) & 1;
  }
  return glyph;
}

TEXTMETRIC MeasureFont() {
  TEXTMETRIC tm;
  tm.tmHeight = kCellHeight;
  tm.tmAscent = kAscent;
  tm.tmDescent = kCellHeight - kAscent;
  tm.tmInternalLeading = kCellHeight - kPixelSize;
  // Dialog units come from the average width of the letters, rounded.
  int letters = 0;
  for (unsigned char c = 'A'; c <= 'Z'; ++c)
    letters += SystemGlyph(c).advance + SystemGlyph(static_cast<unsigned char>(c + 32)).advance;
  tm.tmAveCharWidth = static_cast<int>(std::lround(letters / 52.0));
  for (int c = 0x20; c <= 0xFF; ++c)
    tm.tmMaxCharWidth = std::max(tm.tmMaxCharWidth, SystemGlyph(static_cast<unsigned char>(c)).advance);
  tm.tmWeight = 700;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x80;
  tm.tmBreakChar = ' ';
  tm.tmPitchAndFamily = 0x21;  // variable pitch, Swiss
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  return tm;
}

}  // namespace

const Glyph& SystemGlyph(unsigned char c) {
  static std::array<std::optional<Glyph>, 256> cache;
  std::optional<Glyph>& slot = cache[c];
  if (!slot) slot = Render(c);
  return *slot;
}

int TextWidth(const char* text, int length) {
  int width = 0;
  for (int i = 0; i < length; ++i) width += SystemGlyph(static_cast<unsigned char>(text[i])).advance;
  return width;
}

const TEXTMETRIC& SystemMetrics() {
  static const TEXTMETRIC metrics = MeasureFont();
  return metrics;
}

}  // namespace win::gdi
