// The pixels of a top-level window's surface: made when the window first goes on the screen,
// then following its size. Until then nothing can draw on it (a context of a window that is not
// shown has no target) and nothing is presented from it, so there is nothing to keep.
#include "user/windows/window_system.h"

namespace win::core {
namespace {

constexpr std::uint32_t kUnpainted = 0xFFFFFF;

void SizeToWindow(Window& top) {
  RECT s = SurfaceRectInWindow(top);
  top.surface->pixels.Resize(s.right - s.left, s.bottom - s.top, kUnpainted);
}

}  // namespace

void MakeSurfacePixels(Window& top) {
  if (!top.surface || top.surface->pixelsMade) return;
  top.surface->pixelsMade = true;
  SizeToWindow(top);
}

void FollowSurfaceSize(Window& top) {
  if (top.surface && top.surface->pixelsMade) SizeToWindow(top);
}

Surface* SurfacePixelsOf(Window& w) {
  Window& top = TopLevelOf(w);
  if (!top.surface) return nullptr;
  if (ShownOnScreen(top)) MakeSurfacePixels(top);
  return &top.surface->pixels;
}

}  // namespace win::core
