// The parts of a window that are not its client area and that the window system draws
// itself: the menu bar band of a top-level window and the frames the desktop does not draw.
#include "user/painting/frame.h"
#include "user/menus/menu_bar.h"
#include "user/painting/painting.h"

namespace win::core {

void PaintNonClientIfDirty(Window& w) {
  if (!w.nonClientDirty) return;
  w.nonClientDirty = false;
  Surface* pixels = SurfacePixelsOf(w);
  if (pixels == nullptr || !ShownOnScreen(w)) return;
  int frame = FrameThickness(w.style, IsChildWindow(w));
  RECT clip = VisibleOuterOnSurface(w);
  if (frame > 0 && !DesktopDecorated(w)) {
    POINT origin = WindowOriginOnSurface(w);
    RECT outer{origin.x, origin.y, origin.x + OuterWidth(w), origin.y + OuterHeight(w)};
    DrawWindowFrame(*pixels, outer, frame, (w.style & WS_THICKFRAME) != 0, clip);
  }
  if (int band = MenuBandHeight(w); band > 0) {
    POINT client = ClientOriginOnSurface(w);
    RECT clientRect = ClientRectInWindow(w);
    RECT bandRect{client.x, client.y - band, client.x + (clientRect.right - clientRect.left),
                  client.y};
    PaintMenuBar(w.handle, *pixels, bandRect);
  }
}

}  // namespace win::core
