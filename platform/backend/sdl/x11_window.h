// The X window behind an SDL window, for the few things SDL does not do itself. Only the X11
// files include this: it brings in Xlib, whose macros clash with our other headers.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace backend::sdl {

struct X11Window {
  Display* display = nullptr;
  ::Window window = 0;
};

// False when the window is not on an X server (another video driver).
bool X11Of(SDL_Window* window, X11Window& out);

Atom AtomOf(Display* display, const char* name);
// `count` 32-bit values of a window's property, or false.
bool ReadLongs(Display* display, ::Window window, Atom property, Atom type, long* values,
               unsigned long count);

}  // namespace backend::sdl
