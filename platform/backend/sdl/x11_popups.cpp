// Showing a popup that takes no focus. Without a window manager SDL hands the X input focus to
// every window it shows; the focus then comes and goes, and SDL answers each change with key
// events of its own for the modifiers held (Alt of Alt+G, which would close the menu again).
// Such popups are override-redirect windows, so mapping them ourselves is all that showing is.
// Xlib's macros (None, Status...) clash with our names, so this file includes no header of ours;
// sdl_windows.h declares the function.
#include <SDL.h>
#include <SDL_syswm.h>

namespace backend::sdl {
namespace {

bool X11Of(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void ShowWithoutFocus(SDL_Window* window, bool show) {
  SDL_SysWMinfo info;
  if (!X11Of(window, info)) {
    if (show) SDL_ShowWindow(window); else SDL_HideWindow(window);
    return;
  }
  if (show)
    XMapRaised(info.info.x11.display, info.info.x11.window);
  else
    XUnmapWindow(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
}

}  // namespace backend::sdl
