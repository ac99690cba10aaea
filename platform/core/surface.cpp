/*
 * Allocates a pixel buffer and changes its size while keeping the overlapping top-left part.
 */
#include "core/surface.h"

#include <algorithm>

namespace win::core {

Surface::Surface(int w, int h, std::uint32_t fill)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * height, fill) {}

void Surface::Resize(int w, int h, std::uint32_t fill) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width && h == height) return;
  std::vector<std::uint32_t> next(static_cast<std::size_t>(w) * h, fill);
  // Row() still multiplies by the old width here, so width may change only after this copy; the
  // new rows lie w pixels apart.
  for (int y = 0; y < std::min(h, height); ++y)
    std::copy_n(Row(y), std::min(w, width), next.data() + static_cast<std::size_t>(y) * w);
  pixels = std::move(next);
  width = w;
  height = h;
  dirty = RectIntersection(dirty, {0, 0, w, h});
}

}  // namespace win::core
