// What the SDL backend tells an X window manager about a window, and what it reads back from
// it, in plain types: x11_hints.cpp includes Xlib, whose macros clash with our other headers.
#pragma once

#include <SDL.h>

namespace backend::sdl {

struct DesktopHints {
  bool dialog = false;     // _NET_WM_WINDOW_TYPE_DIALOG rather than NORMAL
  bool decorated = true;   // caption and border drawn by the window manager
  bool resizable = false;
  bool modal = false;
  bool closeButton = false;
  bool minimizeBox = false, maximizeBox = false;
};

// Physical pixels, as the X server counts them.
struct DesktopFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
  int clientX = 0, clientY = 0;  // where the window's own pixel (0, 0) is on the screen
};

// A window manager has taken the screen (EWMH's _NET_SUPPORTING_WM_CHECK).
bool WindowManagerRunning(SDL_Window* any);
// Window type, states, Motif hints and placement hints; called before each mapping, since a
// window manager forgets the states of a window it no longer manages.
void DescribeToWindowManager(SDL_Window* window, const DesktopHints& hints);
// Asks the window manager for the frame it will draw, before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS): it answers in _NET_FRAME_EXTENTS.
void RequestDesktopFrame(SDL_Window* window);
// The window manager's _NET_FRAME_EXTENTS and the window's place; false when it reports none.
bool ReadDesktopFrame(SDL_Window* window, DesktopFrame& out);
// Asks the window manager to put the frame's top-left corner at (x, y) (north-west gravity).
void MoveFrameTo(SDL_Window* window, int x, int y);
// Restacks a popup that takes no focus just above everything, without mapping it.
void RaiseWithoutFocus(SDL_Window* window);

}  // namespace backend::sdl
