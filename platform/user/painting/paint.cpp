// BeginPaint and EndPaint.
#include "user/painting/painting.h"

namespace win {
using namespace core;

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window* w = FindWindow(window);
  if (w == nullptr || paint == nullptr) return HDC();
  PaintNonClientIfDirty(*w);
  Region area = w->update;
  area.Intersect(VisibleClientInClient(*w));
  bool erase = w->eraseWanted;
  w->update.Clear();
  w->eraseWanted = false;
  // Painting over its children, the window makes them paint again after it, also those that
  // painted themselves since it was invalidated (a control drawing its new state at once).
  if (!(w->style & WS_CLIPCHILDREN)) PassOnToChildren(*w, area, erase);
  *paint = PAINTSTRUCT{};
  paint->hdc = BeginPaintContext(*w, area);
  paint->rcPaint = area.Bounds();
  if (erase && paint->hdc)
    paint->fErase = SendMessage(window, WM_ERASEBKGND, paint->hdc.value, 0) == 0 ? TRUE : FALSE;
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  EndPaintContext(paint->hdc);
  if (Window* w = FindWindow(window)) PresentSurfaceOf(*w);
  return TRUE;
}

}  // namespace win
