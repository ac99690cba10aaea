// The seam between the window system (user/) and drawing (gdi/): device contexts that draw
// into a window's part of its top-level surface. gdi/ implements these; user/ calls them from
// GetDC, GetWindowDC, BeginPaint and for CS_OWNDC windows, and keeps the target up to date
// when windows move, are clipped by their parents or are destroyed.
#pragma once

#include "core/region.h"
#include "core/surface.h"
#include "win/types.h"

namespace win::core {

struct DisplayTarget {
  Surface* surface = nullptr;  // nullptr: the window is gone or hidden; drawing does nothing
  POINT origin{};              // where the window's (0, 0) lies on the surface
  Region clip;                 // surface coordinates; drawing never leaves it
};

// A new display context for `window` with default attributes (black pen, white brush, system
// font, opaque white background, black text, TA_LEFT | TA_TOP, current position (0, 0)).
HDC CreateDisplayDC(HWND window, const DisplayTarget& target);
// Retargets a context (a private context after a move, BeginPaint narrowing the clip). The
// selected objects and attributes stay.
void SetDisplayTarget(HDC dc, const DisplayTarget& target);
DisplayTarget GetDisplayTarget(HDC dc);
// Deletes a display context and lets go of what is selected into it (ReleaseDC of a common
// context, the destruction of a CS_OWNDC window).
void DeleteDisplayDC(HDC dc);
// The window a display context belongs to, or 0 for memory contexts and stale handles.
HWND WindowOfDC(HDC dc);

}  // namespace win::core
