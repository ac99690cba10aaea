// The system font: Liberation Sans Bold, rendered at build time by tools/fontgen through
// FreeType without anti-aliasing, in the 16-pixel cell of the environment's system font: 13 rows above
// the baseline, 3 below. It is drawn 12 pixels high and 11 wide (hinted only vertically), which
// gives the environment's average width of 7 and its narrow lower case, so the dialogs' labels
// fit their controls.
#pragma once

#include <cstdint>
#include <vector>

#include "win/gdi.h"

namespace win::gdi {

inline constexpr int kPixelSize = 12;   // the em's height
inline constexpr int kPixelWidth = 11;  // the em's width
inline constexpr long kEmbolden = 19;   // 26.6 pixels added to each glyph's width, about 0.3
inline constexpr int kCellHeight = 16;
inline constexpr int kAscent = 13;

struct Glyph {
  int advance = 0;
  int left = 0;  // the picture's first column, from the pen position
  int top = 0;   // rows of the picture above the baseline
  int width = 0, height = 0;
  std::vector<std::uint8_t> ink;  // width x height, nonzero where the glyph is drawn
};

// What tools/fontgen writes for each Windows-1252 byte: the glyph's measures and where its
// ink (one byte a pixel, 1 where drawn) starts in kGlyphInk.
struct RenderedGlyph {
  std::int16_t advance, left, top, width, height;
  std::uint32_t inkOffset;
};

// By Windows-1252 byte.
const Glyph& SystemGlyph(unsigned char c);
int TextWidth(const char* text, int length);
const TEXTMETRIC& SystemMetrics();

}  // namespace win::gdi
