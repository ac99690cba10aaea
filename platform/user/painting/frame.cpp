/*
 * Draws a window's frame straight into the surface's pixels as concentric rings of four filled
 * bars each. Filling clips to both the caller's clip and the surface, and marks only the pixels
 * written as dirty, so that presenting picks them up.
 */
#include "user/painting/frame.h"

#include <algorithm>

namespace win::core {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kDialogFrameColour = 0x000080;  // the active caption's dark blue
constexpr std::uint32_t kSizingFrameColour = 0xC0C0C0;

void Fill(Surface& s, RECT r, std::uint32_t colour, const RECT& clip) {
  r = RectIntersection(RectIntersection(r, clip), {0, 0, s.width, s.height});
  if (RectEmpty(r)) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(s.Row(y) + r.left, s.Row(y) + r.right, colour);
  s.MarkDirty(r);
}

// One ring, `width` pixels wide, just inside `r`.
void Ring(Surface& s, const RECT& r, int width, std::uint32_t colour, const RECT& clip) {
  Fill(s, {r.left, r.top, r.right, r.top + width}, colour, clip);
  Fill(s, {r.left, r.bottom - width, r.right, r.bottom}, colour, clip);
  // The side bars leave out the corners, which the top and bottom bars have already covered.
  Fill(s, {r.left, r.top + width, r.left + width, r.bottom - width}, colour, clip);
  Fill(s, {r.right - width, r.top + width, r.right, r.bottom - width}, colour, clip);
}

}  // namespace

void DrawWindowFrame(Surface& surface, const RECT& outer, int thickness, bool thickFrame,
                     const RECT& clip) {
  if (thickness <= 0) return;
  Ring(surface, outer, 1, kBlack, clip);
  if (thickness == 1) return;
  // With thickness 4, the black line takes one pixel and this ring, one pixel further in, the
  // other three.
  RECT inner{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
  Ring(surface, inner, thickness - 1, thickFrame ? kSizingFrameColour : kDialogFrameColour, clip);
}

}  // namespace win::core
