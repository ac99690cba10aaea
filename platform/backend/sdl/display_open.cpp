// Opening the display. SDL falls back to drivers that show nobody a window (offscreen, dummy)
// when X cannot be opened; a game started from a menu or over ssh would then run invisible
// until killed. Only X11 is tried: our popups are placed at screen positions, which only X
// gives, and a Wayland desktop runs X programs through Xwayland.
#include <optional>
#include <string>

#include "backend/sdl/sdl_windows.h"
#include "backend/system.h"

namespace backend::sdl {

bool OpenDisplay(std::string& failure) {
  // Over SDL_VIDEODRIVER too: a driver without windows is never what a player wants.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
  const std::optional<std::string> display = os::EnvironmentVariable("DISPLAY");
  failure = !display || display->empty() ? std::string("DISPLAY is not set")
                                         : "\"" + *display + "\": " + SDL_GetError();
  return false;
}

}  // namespace backend::sdl
