// The seam to the menu bar. The window system reserves the band (SM_CYMENU + 1 = 19 pixels
// under the caption) for a top-level window whose class names a menu or that was given one,
// and hands everything that happens in it to these functions, which the menus implement
// (platform/user/menu*.cpp). Until then they paint an empty grey band and ignore input.
#pragma once

#include "core/surface.h"
#include "win/user.h"

namespace win::core {

// Called by CreateWindow for a top-level window without an HMENU argument whose class names a
// menu; 0 when there is none.
HMENU LoadClassMenu(HINSTANCE instance, LPCSTR menuName);
// Called by DestroyWindow for the menu of a top-level window.
void DestroyWindowMenu(HMENU menu);
// Paints the band, `band` in the coordinates of the window's surface (the band is its top).
// Called whenever the band must be drawn again (shown, resized, uncovered).
void PaintMenuBar(HWND window, Surface& surface, const RECT& band);
// A button press or release (WM_LBUTTONDOWN...) at `point`, band coordinates, taken from the
// queue. May run a modal loop (menu tracking) before it returns.
void MenuBarMouse(HWND window, UINT message, POINT point);
// WM_SYSKEYDOWN, WM_SYSKEYUP or WM_SYSCHAR that reached DefWindowProc of the top-level window
// `window`, which has a menu bar (F10, Alt, Alt+letter). true when the menu took it.
bool MenuBarKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win::core
