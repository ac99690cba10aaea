// Changing where a window is, whether it shows and which window is active. Internal to user/.
#pragma once

#include "user/windows/window_system.h"

namespace win::core {

// Moves and sizes `window` to the outer rectangle `rect` (screen coordinates for a top-level
// window, the parent's client coordinates for a child): WM_NCCALCSIZE, then the change with
// its invalidations, then WM_MOVE and WM_SIZE as due. fromDesktop: the desktop moved the
// surface already (its window manager did it).
void PlaceWindow(HWND window, const RECT& rect, bool repaint, bool fromDesktop);
// A page's scale or room changed: the windows still at their default place go to the middle of
// the screen.
void CentreDefaultPlaced();
// Shows or hides without activating anything; returns whether the window was visible.
// notify: send WM_SHOWWINDOW first (ShowWindow does; hiding a window being destroyed doesn't).
// activating: the caller activates the window next, so the desktop may hand it the keyboard
// at once; otherwise the keyboard stays where it is.
bool ChangeVisibility(HWND window, bool show, bool notify = true, bool activating = false);

// The desktop's window manager minimised, maximised or restored a top-level window.
void TakeDesktopShowState(HWND window, backend::ShowState state);
// The window manager stopped showing a top-level window that the program shows (shaded,
// minimised, another workspace), or shows it again. IsWindowVisible stays as it was.
void TakeDesktopConcealment(HWND window, bool concealed);

// Activation: WM_ACTIVATEAPP when the program becomes active, WM_ACTIVATE to the window that
// loses and the one that gains it. fromDesktop: the desktop has activated the surface already.
void Activate(HWND window, UINT how, bool fromDesktop);
// `leaving` is being hidden, minimised or destroyed: if it is active, activation moves on to
// its owner or the next window that can take it.
void ActivateAnotherThan(HWND leaving);
// The desktop gave a surface the focus, or took it away.
void DesktopFocusChanged(backend::SurfaceId surface, bool gained, bool switchingWithin);
// A click on a top-level window whose own window is disabled (the owner of a modal loop): the
// popup it owns comes forward instead.
void ActivateEnabledPopupOf(HWND owner);
// The focus or capture is inside `root`'s subtree: take it away (root is disabled or dying).
void DropFocusAndCaptureWithin(const Window& root, bool notify);

}  // namespace win::core
