// The X resources the desktop set on the root window (RESOURCE_MANAGER, as xrdb loads them),
// where desktops say how dense the screen is (Xft.dpi). SDL offers no way to read them.
// Xlib's macros clash with our names, so this file includes no header of ours.
#include <X11/Xlib.h>

#include <string>

namespace backend::sdl {

std::string RootWindowResources() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {};
  const char* resources = XResourceManagerString(display);
  std::string copy = resources != nullptr ? resources : "";
  XCloseDisplay(display);
  return copy;
}

}  // namespace backend::sdl
