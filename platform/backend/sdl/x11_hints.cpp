// Telling the X desktop what each window is (ICCCM and EWMH) and reading back the frame the
// window manager put around it. Like x11_popups.cpp, this file includes no header of ours but
// x11_hints.h and x11_window.h: Xlib's macros clash with them.
#include "backend/sdl/x11_hints.h"

#include "backend/sdl/x11_window.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace backend::sdl {
namespace {

// Motif's hints: which buttons and functions the window manager offers.
constexpr long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
constexpr long kMwmFuncResize = 2, kMwmFuncMove = 4, kMwmFuncMinimize = 8,
               kMwmFuncMaximize = 16, kMwmFuncClose = 32;
constexpr long kMwmDecorBorder = 2, kMwmDecorResizeH = 4, kMwmDecorTitle = 8, kMwmDecorMenu = 16,
               kMwmDecorMinimize = 32, kMwmDecorMaximize = 64;

// Functions are what the window manager lets the user do, decorations what it draws. A decorated
// window with only a close button gets functions 4 | 32 = 36 and decorations 2 | 8 | 16 = 26.
void WriteMotifHints(const X11Window& x, const DesktopHints& hints) {
  long functions = 0, decorations = 0;
  if (hints.decorated) {
    functions |= kMwmFuncMove;
    decorations |= kMwmDecorBorder | kMwmDecorTitle;
  }
  if (hints.resizable) functions |= kMwmFuncResize, decorations |= kMwmDecorResizeH;
  if (hints.closeButton) functions |= kMwmFuncClose, decorations |= kMwmDecorMenu;
  if (hints.minimizeBox) functions |= kMwmFuncMinimize, decorations |= kMwmDecorMinimize;
  if (hints.maximizeBox) functions |= kMwmFuncMaximize, decorations |= kMwmDecorMaximize;
  // A window without caption and border may still be resizable or closable: its functions stay,
  // but the decorations gathered above are dropped so that nothing is drawn around it.
  if (!hints.decorated) decorations = 0;
  // The first long says which of the others count: 1 | 2 = 3, functions and decorations. The last
  // two stay 0 and unannounced.
  long motif[5] = {kMwmHintsFunctions | kMwmHintsDecorations, functions, decorations, 0, 0};
  Atom atom = AtomOf(x.display, "_MOTIF_WM_HINTS");
  XChangeProperty(x.display, x.window, atom, atom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(motif), 5);
}

void WriteType(const X11Window& x, bool dialog) {
  Atom type = AtomOf(x.display, dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
  XChangeProperty(x.display, x.window, AtomOf(x.display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
}

// Set before mapping; once the window is managed its states are the window manager's.
void WriteStates(const X11Window& x, const DesktopHints& hints) {
  // Room for the most there can be: modal plus the two that a dialog adds.
  Atom states[3];
  int count = 0;
  if (hints.modal) states[count++] = AtomOf(x.display, "_NET_WM_STATE_MODAL");
  if (hints.dialog) {
    states[count++] = AtomOf(x.display, "_NET_WM_STATE_SKIP_TASKBAR");
    states[count++] = AtomOf(x.display, "_NET_WM_STATE_SKIP_PAGER");
  }
  // With a count of 0 this still replaces the property by an empty one, which clears states left
  // from an earlier mapping.
  XChangeProperty(x.display, x.window, AtomOf(x.display, "_NET_WM_STATE"), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(states), count);
}

// The program chose the place: the window manager keeps it, and the place is the frame's.
// A window the desktop places gets neither position flag (SDL sets USPosition on every window),
// so a window manager puts it where its own rules say, as the system did for a default place.
void WritePlacement(const X11Window& x, bool placedByDesktop) {
  XSizeHints* size = XAllocSizeHints();
  if (size == nullptr) return;
  long supplied = 0;
  XGetWMNormalHints(x.display, x.window, size, &supplied);
  if (placedByDesktop)
    size->flags &= ~(USPosition | PPosition);
  else
    size->flags |= USPosition | PPosition;
  size->flags |= PWinGravity;
  size->win_gravity = NorthWestGravity;
  XSetWMNormalHints(x.display, x.window, size);
  XFree(size);
}

// Which program the window belongs to, as desktop files and task bars match it, and the group
// it is part of (ICCCM's window group: the main window leads it).
void WriteIdentity(const X11Window& x, SDL_Window* groupLeader) {
  char name[] = "bemaze", className[] = "Bemazement";
  XClassHint classHint{name, className};
  XSetClassHint(x.display, x.window, &classHint);
  X11Window leader = x;
  if (groupLeader != nullptr && !X11Of(groupLeader, leader)) leader = x;
  XWMHints* hints = XGetWMHints(x.display, x.window);
  XWMHints fresh{};
  XWMHints* target = hints != nullptr ? hints : &fresh;
  target->flags |= WindowGroupHint;
  target->window_group = leader.window;
  XSetWMHints(x.display, x.window, target);
  if (hints != nullptr) XFree(hints);
}

}  // namespace

// The root window's property names a small window of the manager's, and that window must carry the
// same property naming itself. Asking a window that is gone raises an X error, which the handler
// in x11_errors.cpp has to absorb; the read then fails and the answer is false.
bool WindowManagerRunning(SDL_Window* any) {
  X11Window x;
  if (!X11Of(any, x)) return false;
  Atom check = AtomOf(x.display, "_NET_SUPPORTING_WM_CHECK");
  long root = 0, self = 0;
  if (!ReadLongs(x.display, DefaultRootWindow(x.display), check, XA_WINDOW, &root, 1)) return false;
  // A manager that died leaves the root's property behind, but not its own window.
  return ReadLongs(x.display, static_cast<::Window>(root), check, XA_WINDOW, &self, 1) &&
         self == root;
}

void DescribeToWindowManager(SDL_Window* window, const DesktopHints& hints) {
  X11Window x;
  if (!X11Of(window, x)) return;
  WriteType(x, hints.dialog);
  WriteStates(x, hints);
  WriteMotifHints(x, hints);
  WritePlacement(x, hints.placedByDesktop);
  WriteIdentity(x, hints.groupLeader);
  XFlush(x.display);
}

void RequestDesktopFrame(SDL_Window* window) {
  X11Window x;
  if (!X11Of(window, x)) return;
  // The message goes to the root window with the substructure masks, which is how a window manager
  // receives requests; the window it is about is named inside. The answer arrives later as a
  // property, which PlaceBeforeMapping polls for through ReadDesktopFrame, for about 20 * 5 = 100
  // ms at most.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = x.window;
  e.xclient.message_type = AtomOf(x.display, "_NET_REQUEST_FRAME_EXTENTS");
  e.xclient.format = 32;
  XSendEvent(x.display, DefaultRootWindow(x.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(x.display);
}

// Both questions must succeed before the frame's four sides are stored; callers use out only when
// this returns true.
bool ReadDesktopFrame(SDL_Window* window, DesktopFrame& out) {
  X11Window x;
  if (!X11Of(window, x)) return false;
  long extents[4] = {};
  if (!ReadLongs(x.display, x.window, AtomOf(x.display, "_NET_FRAME_EXTENTS"), XA_CARDINAL,
                 extents, 4))
    return false;
  ::Window child = 0;
  if (!XTranslateCoordinates(x.display, x.window, DefaultRootWindow(x.display), 0, 0,
                             &out.clientX, &out.clientY, &child))
    return false;
  // The property's order is left, right, top, bottom, unlike the fields of DesktopFrame: {4, 4,
  // 24, 4} means a caption side of 24 at the top.
  out.left = static_cast<int>(extents[0]);
  out.right = static_cast<int>(extents[1]);
  out.top = static_cast<int>(extents[2]);
  out.bottom = static_cast<int>(extents[3]);
  return true;
}

// For client pixels at (100, 80) in a frame 4 wide at the left and 24 high at the top,
// PlaceInFrame passes (96, 56).
void MoveFrameTo(SDL_Window* window, int x, int y) {
  X11Window w;
  if (!X11Of(window, w)) return;
  XMoveWindow(w.display, w.window, x, y);
  XFlush(w.display);
}

// SDL_RaiseWindow would also ask for the input focus; XRaiseWindow changes nothing but the
// stacking order.
void RaiseWithoutFocus(SDL_Window* window) {
  X11Window w;
  if (!X11Of(window, w)) return;
  XRaiseWindow(w.display, w.window);
  XFlush(w.display);
}

}  // namespace backend::sdl
