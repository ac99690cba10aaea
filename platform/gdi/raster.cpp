/*
 * Combines pixels with a surface row by row under a raster operation, and paints masks in one
 * colour. Callers give areas in the context's coordinates; these are moved by the canvas origin,
 * cut against each clip rectangle, and the touched part of the surface is marked dirty.
 * ComposeBlock passes each clipped row to ApplyRopRow, and FillArea is its pattern copy case.
 * PaintMask shares the clipping but writes its pixels itself. A canvas without a surface is left
 * alone.
 */
#include "gdi/raster.h"

#include <algorithm>

namespace win::gdi {
namespace {

// Any of the 256 operations, bit by bit: bit k of op is the result for pattern = k & 4,
// source = k & 2, destination = k & 1.
std::uint32_t Ternary(std::uint8_t op, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  // Each set bit of op adds the bit positions where p, s and d match that combination. 0x66 has
  // bits 1, 2, 5 and 6 set: source and destination differ in all four and the pattern takes both
  // values, so the result is s ^ d.
  std::uint32_t r = 0;
  for (int k = 0; k < 8; ++k)
    if ((op >> k) & 1) r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
  return r & 0xFFFFFF;
}

// A missing source reads as 0. The mask clears the top byte, which operations such as ~s would
// otherwise set.
template <class Fn>
void EachPixel(const std::uint32_t* src, std::uint32_t* dst, int count, Fn fn) {
  for (int i = 0; i < count; ++i) dst[i] = fn(src ? src[i] : 0, dst[i]) & 0xFFFFFF;
}

RECT OnSurface(const Canvas& canvas, const RECT& area) {
  return {area.left + canvas.origin.x, area.top + canvas.origin.y, area.right + canvas.origin.x,
          area.bottom + canvas.origin.y};
}

// Calls fn(part) for each piece of `area` (surface coordinates) inside the clip and marks the
// pieces dirty.
template <class Fn>
void EachClippedPart(Canvas& canvas, const RECT& area, Fn fn) {
  // The pieces are gathered into one rectangle, so the surface is marked once per call and not
  // once per clip rectangle.
  RECT touched{};
  for (const RECT& clip : canvas.clip.Rects()) {
    const RECT part = core::RectIntersection(clip, area);
    if (core::RectEmpty(part)) continue;
    fn(part);
    touched = core::RectUnion(touched, part);
  }
  canvas.surface->MarkDirty(touched);
}

}  // namespace

std::uint32_t MonoPixel(std::uint32_t pixel) {
  // The limit is three times 128: grey 128 sums to 384 and turns white, grey 127 sums to 381 and
  // turns black.
  const int sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
  return sum >= 384 ? kWhite : kBlack;
}

void ApplyRopRow(std::uint8_t op, std::uint32_t p, const std::uint32_t* src, std::uint32_t* dst,
                 int count) {
  // The named cases are shortcuts for common operations; the rest go through Ternary. The source
  // copy reads src directly, so it needs a real source row, unlike the cases that use EachPixel.
  switch (op) {
    case 0x00: std::fill_n(dst, count, kBlack); return;
    case 0xFF: std::fill_n(dst, count, kWhite); return;
    case kOpPatCopy: std::fill_n(dst, count, p); return;
    case kOpSrcCopy: std::copy_n(src, count, dst); return;
    case 0x33: EachPixel(src, dst, count, [](auto s, auto) { return ~s; }); return;
    case 0x88: EachPixel(src, dst, count, [](auto s, auto d) { return s & d; }); return;
    case 0xEE: EachPixel(src, dst, count, [](auto s, auto d) { return s | d; }); return;
    case 0x66: EachPixel(src, dst, count, [](auto s, auto d) { return s ^ d; }); return;
    case kOpDstInvert: EachPixel(src, dst, count, [](auto, auto d) { return ~d; }); return;
    case kOpPatInvert: EachPixel(src, dst, count, [p](auto, auto d) { return p ^ d; }); return;
    default: EachPixel(src, dst, count, [op, p](auto s, auto d) { return Ternary(op, p, s, d); });
  }
}

void ComposeBlock(Canvas& canvas, const RECT& area, std::uint8_t op, std::uint32_t pattern,
                  SourceBlock source) {
  if (canvas.surface == nullptr) return;
  if (canvas.monochrome) pattern = MonoPixel(pattern);
  const RECT block = OnSurface(canvas, area);
  EachClippedPart(canvas, block, [&](const RECT& part) {
    const int count = part.right - part.left;
    for (int y = part.top; y < part.bottom; ++y) {
      // The source offset is measured from the unclipped block, so clipping does not shift the
      // picture. With the block at 10 and the part at 14, reading starts 4 pixels into the source
      // row.
      const std::uint32_t* src =
          source.pixels ? source.pixels + static_cast<std::ptrdiff_t>(y - block.top) * source.stride +
                              (part.left - block.left)
                        : nullptr;
      ApplyRopRow(op, pattern, src, canvas.surface->Row(y) + part.left, count);
    }
  });
}

void FillArea(Canvas& canvas, const RECT& area, std::uint32_t pixel) {
  ComposeBlock(canvas, area, kOpPatCopy, pixel);
}

void PaintMask(Canvas& canvas, int x, int y, int width, int height, const std::uint8_t* mask,
               std::uint32_t pixel) {
  if (canvas.surface == nullptr) return;
  if (canvas.monochrome) pixel = MonoPixel(pixel);
  const RECT block = OnSurface(canvas, {x, y, x + width, y + height});
  EachClippedPart(canvas, block, [&](const RECT& part) {
    for (int sy = part.top; sy < part.bottom; ++sy) {
      // The mask holds one byte per pixel in rows of exactly width bytes. Zero bytes leave the
      // surface as it is, so the background shows between the strokes.
      const std::uint8_t* bits = mask + static_cast<std::ptrdiff_t>(sy - block.top) * width;
      std::uint32_t* row = canvas.surface->Row(sy);
      for (int sx = part.left; sx < part.right; ++sx)
        if (bits[sx - block.left]) row[sx] = pixel;
    }
  });
}

}  // namespace win::gdi
