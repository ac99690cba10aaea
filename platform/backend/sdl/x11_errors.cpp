// Xlib's default error handler ends the process on any protocol error. The errors a running
// game can meet are requests about a window the server has just destroyed (a popup closing
// while an event about it is in flight); they change nothing, so they must not end the game.
// Like x11_popups.cpp, this file includes no header of ours (Xlib's macros clash with them).
#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>

namespace backend::sdl {
namespace {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

void SurviveXErrors() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetErrorHandler(IgnoreXError);
}

}  // namespace backend::sdl
