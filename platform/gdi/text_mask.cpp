/*
 * Turns a run of characters into one mask of ink and paints it. PlaceRun gives each character its
 * pen position, RasteriseText sizes a mask around them all and sets their pixels, and PaintText
 * lays it on a canvas. KeepCheckerboard can thin the mask in between; it needs the same cell
 * position as PaintText, or the pattern shifts against the context's coordinates.
 */
#include "gdi/text_mask.h"

#include <algorithm>
#include <climits>

#include "gdi/raster.h"
#include "gdi/system_font.h"

namespace win::gdi {
namespace {

// Row 13 is the first below the baseline, so the underline on row 14 leaves one row free.
constexpr int kUnderlineRow = kAscent + 1;

}  // namespace

std::vector<PlacedChar> PlaceRun(const char* text, int length) {
  std::vector<PlacedChar> chars;
  // A negative length gives an empty run, as the loop does not start either.
  chars.reserve(static_cast<std::size_t>(std::max(length, 0)));
  int x = 0;
  for (int i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    chars.push_back({c, x});
    x += SystemGlyph(c).advance;
  }
  return chars;
}

TextMask RasteriseText(const std::vector<PlacedChar>& chars) {
  TextMask mask;
  if (chars.empty()) return mask;
  int left = INT_MAX, top = 0, right = INT_MIN, bottom = kCellHeight;
  for (const PlacedChar& pc : chars) {
    const Glyph& g = SystemGlyph(pc.c);
    // The box takes in the pen position and the advance as well as the picture, because the
    // underline spans the whole advance. With top at most 0 and bottom at least the cell height,
    // the underline's row is inside too; set relies on this, as it checks no bounds.
    left = std::min({left, pc.x + g.left, pc.x});
    right = std::max({right, pc.x + g.left + g.width, pc.x + g.advance});
    // A glyph whose top is 9 starts on row 4; one whose top is 14 starts on row -1 and pulls the
    // mask above the cell.
    top = std::min(top, kAscent - g.top);
    bottom = std::max(bottom, kAscent - g.top + g.height);
  }
  mask = {left, top, right - left, bottom - top, {}};
  mask.ink.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
  auto set = [&](int x, int y) {
    mask.ink[static_cast<std::size_t>(y - mask.top) * mask.width + (x - mask.left)] = 1;
  };
  for (const PlacedChar& pc : chars) {
    const Glyph& g = SystemGlyph(pc.c);
    const int x0 = pc.x + g.left, y0 = kAscent - g.top;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.ink[static_cast<std::size_t>(y) * g.width + x]) set(x0 + x, y0 + y);
    if (pc.underline)
      for (int x = pc.x; x < pc.x + g.advance; ++x) set(x, kUnderlineRow);
  }
  return mask;
}

void KeepCheckerboard(TextMask& mask, int cellX, int cellY) {
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if ((cellX + mask.left + x + cellY + mask.top + y) & 1)
        mask.ink[static_cast<std::size_t>(y) * mask.width + x] = 0;
}

void PaintText(Canvas& canvas, int cellX, int cellY, const TextMask& mask, std::uint32_t pixel) {
  if (mask.ink.empty()) return;
  PaintMask(canvas, cellX + mask.left, cellY + mask.top, mask.width, mask.height, mask.ink.data(),
            pixel);
}

}  // namespace win::gdi
