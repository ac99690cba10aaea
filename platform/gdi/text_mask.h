// The ink of a line of text in the system font, as a mask laid over its cell, and painting it.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/device_context.h"

namespace win::gdi {

struct PlacedChar {
  unsigned char c;
  int x;  // pen position from the cell's left edge
  bool underline = false;
};
std::vector<PlacedChar> PlaceRun(const char* text, int length);

// left and top are where the mask starts relative to the cell's top-left corner; glyphs may
// reach a little outside the cell.
struct TextMask {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> ink;
};
TextMask RasteriseText(const std::vector<PlacedChar>& chars);

// Keeps only the pixels whose context coordinates (x + y) are even: the greyed look.
void KeepCheckerboard(TextMask& mask, int cellX, int cellY);
// Paints the ink with the cell's top-left at (cellX, cellY).
void PaintText(Canvas& canvas, int cellX, int cellY, const TextMask& mask, std::uint32_t pixel);

}  // namespace win::gdi
