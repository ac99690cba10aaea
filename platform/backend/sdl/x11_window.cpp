/*
 * Asks SDL for the native handles behind a window and passes them on only if they are X11's.
 */
#include "backend/sdl/x11_window.h"

namespace backend::sdl {

bool X11Of(SDL_Window* window, X11Window& out) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the structure's layout, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return false;
  out = {info.info.x11.display, info.info.x11.window};
  return true;
}

}  // namespace backend::sdl
