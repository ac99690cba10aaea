/*
 * Serves the glyphs, text widths and metrics of the system font from two tables linked into the
 * program. SystemGlyph unpacks a byte's entry at its first use and keeps it, and both TextWidth
 * and MeasureFont read their advances through it. The metrics are measured once, at the first
 * SystemMetrics call, which thereby unpacks every glyph from 0x20 to 0xFF.
 */
#include "gdi/system_font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace win::gdi {

// Written at build time by tools/fontgen.
extern const RenderedGlyph kRenderedGlyphs[256];
extern const std::uint8_t kGlyphInk[];

namespace {

Glyph Unpack(unsigned char c) {
  const RenderedGlyph& r = kRenderedGlyphs[c];
  Glyph glyph{r.advance, r.left, r.top, r.width, r.height, {}};
  const std::uint8_t* ink = kGlyphInk + r.inkOffset;
  glyph.ink.assign(ink, ink + static_cast<std::size_t>(r.width) * r.height);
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
  // c + 32 is the lower case of c, so the sum covers 52 letters; a total of 370 would give 7.1,
  // rounded to 7.
  for (unsigned char c = 'A'; c <= 'Z'; ++c)
    letters += SystemGlyph(c).advance + SystemGlyph(static_cast<unsigned char>(c + 32)).advance;
  tm.tmAveCharWidth = static_cast<int>(std::lround(letters / 52.0));
  // The counter is an int because an unsigned char could not pass 0xFF and the loop would not end.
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

// The reference stays good for the rest of the program: the array does not grow, and a filled slot
// is not replaced.
const Glyph& SystemGlyph(unsigned char c) {
  static std::array<std::optional<Glyph>, 256> cache;
  std::optional<Glyph>& slot = cache[c];
  if (!slot) slot = Unpack(c);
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
