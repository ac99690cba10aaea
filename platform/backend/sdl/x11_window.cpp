/*
 * Reaches the X connection and window behind an SDL window, and looks up atoms and reads
 * fixed-length properties through them.
 */
#include "backend/sdl/x11_window.h"

namespace backend::sdl {

bool X11Of(SDL_Window* window, X11Window& out) {
  SDL_SysWMinfo info;
  // SDL requires the caller's version here before it fills the info.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return false;
  out = {info.info.x11.display, info.info.x11.window};
  return true;
}

Atom AtomOf(Display* display, const char* name) { return XInternAtom(display, name, False); }

bool ReadLongs(Display* display, ::Window window, Atom property, Atom type, long* values,
               unsigned long count) {
  Atom actualType = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // With count 4, a property of 3 values is refused and a longer one passes, cut to 4.
  bool ok = XGetWindowProperty(display, window, property, 0, static_cast<long>(count), False,
                               type, &actualType, &format, &items, &after, &data) == Success &&
            actualType == type && format == 32 && items == count;
  // Xlib returns format 32 items as longs, even where a long is 64 bits.
  if (ok)
    for (unsigned long i = 0; i < count; ++i) values[i] = reinterpret_cast<long*>(data)[i];
  // A refused reply can still carry data to free.
  if (data) XFree(data);
  return ok;
}

}  // namespace backend::sdl
