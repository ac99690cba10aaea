// Showing a popup that takes no focus. Without a window manager SDL hands the X input focus to
// every window it shows; the focus then comes and goes, and SDL answers each change with key
// events of its own for the modifiers held (Alt of Alt+G, which would close the menu again).
// Such popups are override-redirect windows, so mapping them ourselves is all that showing is.
// Xlib's macros (None, Status...) clash with our names, so this file includes only x11_window.h of
// ours; sdl_windows.h declares the function.
#include "backend/sdl/x11_window.h"

namespace backend::sdl {

void ShowWithoutFocus(SDL_Window* window, bool show) {
  X11Window x;
  if (!X11Of(window, x)) {
    if (show) SDL_ShowWindow(window); else SDL_HideWindow(window);
    return;
  }
  if (show)
    XMapRaised(x.display, x.window);
  else
    XUnmapWindow(x.display, x.window);
  XFlush(x.display);
}

}  // namespace backend::sdl
