// The pixel engine under every drawing call: raster operations on rows, and painting a block
// through a canvas's clip while marking what it touched dirty.
#pragma once

#include <cstdint>

#include "gdi/device_context.h"

namespace win::gdi {

// A raster operation code keeps its truth table (pattern, source, destination) in bits 16-23.
constexpr std::uint8_t RopIndex(DWORD rop) { return static_cast<std::uint8_t>(rop >> 16); }
constexpr bool RopUsesSource(std::uint8_t op) { return ((op >> 2) ^ op) & 0x33; }
constexpr bool RopUsesPattern(std::uint8_t op) { return ((op >> 4) ^ op) & 0x0F; }
inline constexpr std::uint8_t kOpPatCopy = 0xF0;
inline constexpr std::uint8_t kOpSrcCopy = 0xCC;
inline constexpr std::uint8_t kOpDstInvert = 0x55;
inline constexpr std::uint8_t kOpPatInvert = 0x5A;

inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
std::uint32_t MonoPixel(std::uint32_t pixel);  // the nearer of black and white

// dst[i] = op(pattern, src[i], dst[i]) for count pixels; src may be null when op ignores it.
void ApplyRopRow(std::uint8_t op, std::uint32_t pattern, const std::uint32_t* src,
                 std::uint32_t* dst, int count);

// Source pixels laid over a block: `pixels` is the one for the block's top-left corner.
struct SourceBlock {
  const std::uint32_t* pixels = nullptr;
  int stride = 0;
};

// Paints `area` (context coordinates) with op through the canvas's clip.
void ComposeBlock(Canvas& canvas, const RECT& area, std::uint8_t op, std::uint32_t pattern,
                  SourceBlock source = {});
void FillArea(Canvas& canvas, const RECT& area, std::uint32_t pixel);
// Sets the pixels where mask is nonzero; the mask is width x height at (x, y).
void PaintMask(Canvas& canvas, int x, int y, int width, int height, const std::uint8_t* mask,
               std::uint32_t pixel);

// Runs draw(dc, canvas) for a valid context: FALSE for a stale one, TRUE otherwise, also when
// there is nothing to draw on.
template <class Draw>
BOOL DrawOn(HDC handle, Draw draw) {
  DeviceContext* dc = FindDC(handle);
  if (dc == nullptr) return FALSE;
  Canvas canvas = CanvasOf(*dc);
  if (canvas.surface) draw(*dc, canvas);
  return TRUE;
}

}  // namespace win::gdi
