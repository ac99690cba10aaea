// Update regions, the order of painting, device contexts and presenting. Internal to user/.
#pragma once

#include <vector>

#include "gdi/display_dc.h"
#include "user/windows/window_system.h"

namespace win::core {

// Adds `area` (client coordinates) to the window's update region, clipped to what of it is
// visible. A window without WS_CLIPCHILDREN passes it on to the children it overlaps.
void AddToUpdate(Window& w, Region area, bool erase);
void InvalidateWhole(Window& w, bool erase);
// `area` (the parent's client coordinates) must be painted again in the children it overlaps.
void PassOnToChildren(Window& parent, const Region& area, bool erase);

// Visibility of a window and its descendants before a change of geometry or visibility, so
// that what becomes visible afterwards (and only that) is invalidated.
struct VisibilityRecord {
  HWND window;
  RECT client;  // visible client area on the surface
  RECT outer;   // visible outer area on the surface
  POINT origin; // client origin on the surface
};
using VisibilitySnapshot = std::vector<VisibilityRecord>;
VisibilitySnapshot TakeVisibilitySnapshot(const Window& root);
// Invalidates, with erasing, what became visible since the snapshot (the pixels moved with the
// window's client origin), marks frames that changed, and drops update regions that are no
// longer visible. Retargets the device contexts.
void ExposeChanges(const VisibilitySnapshot& before);

// The first window, parents before children, whose update region is not empty; frames due
// along the way are drawn.
HWND FindWindowToPaint();
void PaintNonClientIfDirty(Window& w);

// Device contexts.
DisplayTarget ClientTarget(Window& w);
void RefreshDisplayTargets();
HDC CreateOwnDC(Window& w);
HDC BeginPaintContext(Window& w, const Region& paintArea);  // paintArea: client coordinates
void EndPaintContext(HDC dc);
void ForgetContextsOf(HWND window);  // the window is gone: its contexts draw nothing

// Presenting.
void PresentSurfaceOf(Window& w);
void MarkWholeSurfaceDirty(Window& top);

}  // namespace win::core
