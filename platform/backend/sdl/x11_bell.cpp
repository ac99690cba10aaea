// MessageBeep: the X server's bell, which desktops turn into their own alert sound, so a field
// that refuses a key is heard as it would be in any other program there.
#include "backend/backend.h"
#include "backend/sdl/display_loss.h"
#include "backend/sdl/x11_window.h"

namespace backend {

void Beep() {
  if (sdl::DesktopGone()) return;
  SDL_Window* window = SDL_GetKeyboardFocus();
  if (window == nullptr) window = SDL_GetMouseFocus();
  sdl::X11Window x;
  if (window == nullptr || !sdl::X11Of(window, x)) return;
  XBell(x.display, 0);
  XFlush(x.display);
}

}  // namespace backend
