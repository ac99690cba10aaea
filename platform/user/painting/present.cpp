// Putting what was drawn on the desktop: only the dirty part of each top-level surface.
#include "user/painting/present.h"

#include "user/painting/painting.h"
#include "win/gdi.h"

namespace win::core {

void PresentSurfaceOf(Window& w) {
  Window& top = TopLevelOf(w);
  if (!top.surface || !ShownOnScreen(top)) return;
  Surface& s = top.surface->pixels;
  RECT d = RectIntersection(s.dirty, {0, 0, s.width, s.height});
  s.dirty = {};
  if (RectEmpty(d)) return;
  backend::Present(top.surface->id, s.pixels.data(), s.width, d.left, d.top, d.right - d.left,
                   d.bottom - d.top);
}

void MarkWholeSurfaceDirty(Window& top) {
  if (top.surface) top.surface->pixels.MarkDirty({0, 0, top.surface->pixels.width,
                                                  top.surface->pixels.height});
}

void PresentAll() {
  for (HWND h : std::vector<HWND>(TopLevelOrder()))
    if (Window* w = FindWindow(h)) PresentSurfaceOf(*w);
}

}  // namespace win::core

namespace win {

// Busy waits call it so that each frame drawn outside WM_PAINT is seen before they wait.
BOOL GdiFlush() {
  core::PresentAll();
  return TRUE;
}

}  // namespace win
