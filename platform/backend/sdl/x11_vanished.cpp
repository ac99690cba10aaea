// A window another client destroyed. SDL hides a window before destroying it and, on X11,
// waits for the server's word that it was unmapped; a window already gone never sends it,
// and the program would hang at the next menu or dialog it closes. Handing SDL that word
// ourselves lets it go on; the requests it then makes about the window fail harmlessly (see
// x11_errors.cpp).
// Xlib's macros clash with our names, so this file includes only x11_window.h of ours.
#include "backend/sdl/x11_window.h"

namespace backend::sdl {

void ExpectVanishedWindow(SDL_Window* window) {
  X11Window x;
  if (!X11Of(window, x)) return;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(x.display, x.window, &attributes) != 0) return;  // still there
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = x.display;
  unmapped.xunmap.event = x.window;
  unmapped.xunmap.window = x.window;
  XPutBackEvent(x.display, &unmapped);
}

}  // namespace backend::sdl
