// Pixels: a 32-bit 0x00RRGGBB buffer. Every top-level window keeps one (what its menu bar and
// client area show) and every bitmap is one. Drawing marks what it touched as dirty, and the
// window system presents the dirty part of a window's surface to the desktop.
#pragma once

#include <cstdint>
#include <vector>

#include "core/region.h"

namespace win::core {

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row-major, stride == width
  RECT dirty{};                       // bounding box of what changed since the last present

  Surface() = default;
  Surface(int w, int h, std::uint32_t fill = 0);
  void Resize(int w, int h, std::uint32_t fill = 0);  // keeps what stays inside
  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const std::uint32_t* Row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y) * width;
  }
  std::uint32_t At(int x, int y) const { return Row(y)[x]; }
  void MarkDirty(const RECT& r) { dirty = RectUnion(dirty, RectIntersection(r, {0, 0, width, height})); }
};

}  // namespace win::core
