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
  // The window that leads the program's group (WM_HINTS): the main window for every box, so
  // the desktop shows the boxes as the game's; null: the window leads its own.
  SDL_Window* groupLeader = nullptr;
  // The window manager chooses where the window first goes (no USPosition or PPosition).
  bool placedByDesktop = false;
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

// x11_desktop_state.cpp: the window manager's view of a window, read from its properties and
// the frame around it, and the requests a title bar's buttons make.
struct DesktopShow {
  bool minimized = false;  // WM_STATE iconic or _NET_WM_STATE_HIDDEN
  bool maximized = false;  // _NET_WM_STATE_MAXIMIZED_VERT and _HORZ
  // On the screen: viewable (the frame around it mapped, so on the workspace shown), neither
  // iconic nor shaded. Openbox leaves a shaded window mapped, xfwm4 keeps it in WM_STATE Normal.
  bool seen = false;
};
bool ReadDesktopShow(SDL_Window* window, DesktopShow& out);
// Asks the window manager to iconify the window, or to bring it back (maximised or not).
void AskDesktopShow(SDL_Window* window, bool minimize, bool maximize);
// What a raw X event (SDL_SYSWMEVENT) tells of a window of ours or of the frame around it:
// its states changed, it or its frame moved, or it or its frame was mapped or unmapped.
enum class DesktopNotice { Nothing, ShowState, Placement, Mapping };
DesktopNotice ReadDesktopNotice(const SDL_SysWMmsg* message, unsigned long& xWindow);
unsigned long XWindowOf(SDL_Window* window);
// The window manager's frame around the window (the root's child that holds it) is watched
// for moves, which a window manager may not tell the window itself while the player drags
// it; returns the frame, 0 when the window has none.
unsigned long WatchFrameOf(SDL_Window* window);
// Where the window's own pixel (0, 0) is on the screen.
bool ReadClientPlace(SDL_Window* window, int& x, int& y);

}  // namespace backend::sdl
