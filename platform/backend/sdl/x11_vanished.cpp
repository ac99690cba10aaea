// A window another client destroyed. SDL hides a window before destroying it and, on X11,
// waits for the server's word that it was unmapped; a window already gone never sends it,
// and the program would hang at the next menu or dialog it closes. Handing SDL that word
// ourselves lets it go on; the requests it then makes about the window fail harmlessly (see
// x11_errors.cpp).
// Xlib's macros clash with our names, so this file includes no header of ours.
#include <SDL.h>
#include <SDL_syswm.h>

namespace backend::sdl {

void ExpectVanishedWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) != 0) return;  // still there
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = display;
  unmapped.xunmap.event = info.info.x11.window;
  unmapped.xunmap.window = info.info.x11.window;
  XPutBackEvent(display, &unmapped);
}

}  // namespace backend::sdl
