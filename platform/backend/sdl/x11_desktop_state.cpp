// What the X window manager makes of a window after it is mapped: minimised (iconic) or
// maximised, whether it is on the screen at all, the frame it put around it and where that
// frame goes; and asking it to minimise, maximise or restore. Includes no header of ours but
// x11_hints.h and x11_window.h, as x11_hints.cpp.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

#include "backend/sdl/x11_hints.h"
#include "backend/sdl/x11_window.h"

namespace backend::sdl {
namespace {

constexpr long kIconicState = 3;  // ICCCM's WM_STATE
// Action codes of the _NET_WM_STATE client message; the last names an ordinary application, not a
// pager, as the sender.
constexpr long kNetWmStateRemove = 0, kNetWmStateAdd = 1, kSourceApplication = 1;

// Reads at most 64 atoms. A missing property, or one of another type, gives an empty list, so to
// the callers it means that no state is set. Xlib hands format 32 data over as longs, also where a
// long has 64 bits, which is why the cast to Atom fits.
std::vector<Atom> ReadAtoms(Display* display, ::Window window, Atom property) {
  Atom actualType = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> atoms;
  if (XGetWindowProperty(display, window, property, 0, 64, False, XA_ATOM, &actualType, &format,
                         &items, &after, &data) == Success &&
      actualType == XA_ATOM && format == 32)
    for (unsigned long i = 0; i < items; ++i) atoms.push_back(reinterpret_cast<Atom*>(data)[i]);
  if (data) XFree(data);
  return atoms;
}

bool Lists(const std::vector<Atom>& atoms, Atom atom) {
  for (Atom a : atoms)
    if (a == atom) return true;
  return false;
}

// The message names our window but goes to the root: with these two masks it reaches the window
// manager, which selects substructure redirection there. The fifth data long stays 0.
void SendToWindowManager(const X11Window& x, const char* message, long a, long b, long c, long d) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = x.window;
  e.xclient.message_type = AtomOf(x.display, message);
  e.xclient.format = 32;
  e.xclient.data.l[0] = a;
  e.xclient.data.l[1] = b;
  e.xclient.data.l[2] = c;
  e.xclient.data.l[3] = d;
  XSendEvent(x.display, DefaultRootWindow(x.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// The window's ancestor that is a child of the root: the frame, or the window itself.
::Window TopAncestor(Display* display, ::Window window) {
  for (::Window at = window;;) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // Each step is a round trip, and a window may vanish between two of them; 0 then means that no
    // ancestor is known.
    if (!XQueryTree(display, at, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return at;
    at = parent;
  }
}

}  // namespace

bool ReadDesktopShow(SDL_Window* window, DesktopShow& out) {
  X11Window x;
  if (!X11Of(window, x)) return false;
  long wmState[2] = {};
  Atom wmStateAtom = AtomOf(x.display, "WM_STATE");
  // WM_STATE is a property whose type is the atom of the same name, so the atom is passed twice.
  bool iconic = ReadLongs(x.display, x.window, wmStateAtom, wmStateAtom, wmState, 2) &&
                wmState[0] == kIconicState;
  const std::vector<Atom> states = ReadAtoms(x.display, x.window, AtomOf(x.display, "_NET_WM_STATE"));
  out.minimized = iconic || Lists(states, AtomOf(x.display, "_NET_WM_STATE_HIDDEN"));
  // Maximised in one direction only does not count.
  out.maximized = Lists(states, AtomOf(x.display, "_NET_WM_STATE_MAXIMIZED_VERT")) &&
                  Lists(states, AtomOf(x.display, "_NET_WM_STATE_MAXIMIZED_HORZ"));
  XWindowAttributes attributes{};
  // IsViewable needs every ancestor mapped too, so a window inside an unmapped frame is not seen.
  // One merely covered by others still is.
  out.seen = XGetWindowAttributes(x.display, x.window, &attributes) &&
             attributes.map_state == IsViewable && !out.minimized &&
             !Lists(states, AtomOf(x.display, "_NET_WM_STATE_SHADED"));
  return true;
}

void AskDesktopShow(SDL_Window* window, bool minimize, bool maximize) {
  X11Window x;
  if (!X11Of(window, x)) return;
  if (minimize) {
    XIconifyWindow(x.display, x.window, DefaultScreen(x.display));
  } else {
    DesktopShow now;
    // An iconic window comes back by being mapped; the state message then settles its size.
    // Restoring (neither flag set) removes both maximised states, also from a window that was
    // maximised before it was minimised.
    if (ReadDesktopShow(window, now) && now.minimized) XMapRaised(x.display, x.window);
    SendToWindowManager(x, "_NET_WM_STATE", maximize ? kNetWmStateAdd : kNetWmStateRemove,
                        static_cast<long>(AtomOf(x.display, "_NET_WM_STATE_MAXIMIZED_VERT")),
                        static_cast<long>(AtomOf(x.display, "_NET_WM_STATE_MAXIMIZED_HORZ")),
                        kSourceApplication);
  }
  // No reply is read after these requests, so without the flush they could linger in Xlib's
  // buffer.
  XFlush(x.display);
}

// xWindow is written only when the result is not Nothing. It may be the frame watched through
// WatchFrameOf as well as the window itself; WindowOfX accepts either.
DesktopNotice ReadDesktopNotice(const SDL_SysWMmsg* message, unsigned long& xWindow) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return DesktopNotice::Nothing;
  const XEvent& e = message->msg.x11.event;
  switch (e.type) {
    case PropertyNotify: {
      Display* display = e.xproperty.display;
      if (e.xproperty.atom != AtomOf(display, "WM_STATE") &&
          e.xproperty.atom != AtomOf(display, "_NET_WM_STATE"))
        return DesktopNotice::Nothing;
      xWindow = e.xproperty.window;
      return DesktopNotice::ShowState;
    }
    case ConfigureNotify: xWindow = e.xconfigure.window; return DesktopNotice::Placement;
    case ReparentNotify: xWindow = e.xreparent.window; return DesktopNotice::Placement;
    case MapNotify: xWindow = e.xmap.window; return DesktopNotice::Mapping;
    case UnmapNotify: xWindow = e.xunmap.window; return DesktopNotice::Mapping;
    default: return DesktopNotice::Nothing;
  }
}

unsigned long XWindowOf(SDL_Window* window) {
  X11Window x;
  return X11Of(window, x) ? x.window : 0;
}

// When the window manager moves the frame, the window keeps its place inside it, so the move shows
// as a ConfigureNotify of the frame. Returns 0 when the window has no frame around it or the walk
// up failed.
unsigned long WatchFrameOf(SDL_Window* window) {
  X11Window x;
  if (!X11Of(window, x)) return 0;
  ::Window frame = TopAncestor(x.display, x.window);
  if (frame == 0 || frame == x.window) return 0;
  XSelectInput(x.display, frame, StructureNotifyMask);
  XFlush(x.display);
  return frame;
}

// Translates the window's own corner to root coordinates, however deeply it is nested: in a frame
// at (100, 50) with a left edge of 4 and a top of 24 it gives (104, 74).
bool ReadClientPlace(SDL_Window* window, int& x, int& y) {
  X11Window w;
  ::Window child = 0;
  return X11Of(window, w) &&
         XTranslateCoordinates(w.display, w.window, DefaultRootWindow(w.display), 0, 0, &x, &y,
                               &child);
}

}  // namespace backend::sdl
