/*
 * Reads window properties, geometry and focus from the X server and searches the window tree for a
 * program's windows. The searches walk down from the root and test each window for title, process
 * and visibility, so their results come topmost first. Windows belong to other clients and may
 * vanish between two requests; error traps turn that into an empty result, a skipped window or
 * false. The last functions change windows or the root's properties in the same guarded way.
 */
#include "e2e/driver/x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>

namespace e2e {
namespace {

// The raw data of one property of the given type and format, or nothing.
template <class Use>
void WithProperty(Display* display, Window window, Atom property, Atom type, int wantedFormat, Use use) {
  Atom actualType = 0;
  int format = 0;
  unsigned long items = 0, remaining = 0;
  unsigned char* data = nullptr;
  // The length is in 32-bit units, so up to 256 KB is read, from the start of the property.
  if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, &format, &items,
                         &remaining, &data) != Success || data == nullptr) {
    return;
  }
  // The call also succeeds when the property has another type, but then gives no items. The data
  // is freed right after use returns, so use must copy what it wants to keep.
  if (actualType == type && format == wantedFormat && items > 0) use(data, items);
  XFree(data);
}

// An empty property counts as not set, which lets WindowTitle go on to the older name.
std::optional<std::string> TextProperty(Display* display, Window window, Atom property, Atom type) {
  std::optional<std::string> text;
  WithProperty(display, window, property, type, 8, [&](unsigned char* data, unsigned long items) {
    text = std::string(reinterpret_cast<char*>(data), items);
  });
  return text;
}

// Visits every window below `window`, topmost child first.
void VisitTree(Display* display, Window window, const std::function<void(Window)>& visit) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  // XQueryTree lists children from bottom to top, so counting down starts with the topmost. A
  // window is visited before those inside it.
  for (unsigned int i = count; i-- > 0;) {
    visit(children[i]);
    VisitTree(display, children[i], visit);
  }
  if (children != nullptr) XFree(children);
}

// False also for a window that is gone.
bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

std::string WindowTitle(const XConnection& x, XWindow window) {
  XErrorTrap trap(x);
  Display* display = x.Display();
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  std::optional<std::string> title = TextProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8);
  if (!title) title = TextProperty(display, window, XA_WM_NAME, XA_STRING);
  // An X error during the reads gives "", the same as a window without a title.
  return title && !trap.Failed() ? *title : "";
}

pid_t WindowPid(const XConnection& x, XWindow window) {
  XErrorTrap trap(x);
  pid_t pid = 0;
  const Atom property = XInternAtom(x.Display(), "_NET_WM_PID", False);
  WithProperty(x.Display(), window, property, XA_CARDINAL, 32, [&](unsigned char* data, unsigned long) {
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));  // format 32 comes as longs
  });
  return trap.Failed() ? 0 : pid;
}

// The attributes give a position relative to the parent, which may be a window manager's frame, so
// the client area's origin is translated to the root instead.
std::optional<WindowGeometry> GetWindowGeometry(const XConnection& x, XWindow window) {
  XErrorTrap trap(x);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x.Display(), window, &attributes)) return std::nullopt;
  WindowGeometry g;
  g.width = attributes.width;
  g.height = attributes.height;
  g.viewable = attributes.map_state == IsViewable;
  Window child = 0;
  if (!XTranslateCoordinates(x.Display(), window, x.Root(), 0, 0, &g.rootX, &g.rootY, &child)) return std::nullopt;
  if (trap.Failed()) return std::nullopt;
  return g;
}

XWindow FocusedWindow(const XConnection& x) {
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(x.Display(), &focused, &revert);
  return focused == PointerRoot ? 0 : focused;
}

void MoveFocus(const XConnection& x, XWindow window) {
  XErrorTrap trap(x);  // the window may be gone
  // If the window goes away while it has the focus, the focus falls back to PointerRoot.
  XSetInputFocus(x.Display(), window != 0 ? window : PointerRoot, RevertToPointerRoot, CurrentTime);
  x.Sync();
}

// The pid is asked for only when the title matches and the window is viewable; pid 0 accepts any
// process.
std::vector<XWindow> FindWindowsByTitle(const XConnection& x, const std::string& title, pid_t pid) {
  std::vector<XWindow> found;
  XErrorTrap trap(x);  // windows may go away while we look
  VisitTree(x.Display(), x.Root(), [&](Window window) {
    if (WindowTitle(x, window) != title || !Viewable(x.Display(), window)) return;
    if (pid != 0 && WindowPid(x, window) != pid) return;
    found.push_back(window);
  });
  // The answer is dropped on purpose: a window that vanished during the walk is no reason to fail
  // the search.
  trap.Failed();
  return found;
}

std::optional<XWindow> FindWindowByTitle(const XConnection& x, const std::string& title, pid_t pid) {
  const std::vector<XWindow> found = FindWindowsByTitle(x, title, pid);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<std::string> ViewableWindowTitles(const XConnection& x) {
  std::vector<std::string> titles;
  XErrorTrap trap(x);
  VisitTree(x.Display(), x.Root(), [&](Window window) {
    if (!Viewable(x.Display(), window)) return;
    const std::string title = WindowTitle(x, window);
    if (!title.empty()) titles.push_back(title);
  });
  trap.Failed();
  return titles;
}

// Here pid 0 is no wildcard, unlike in FindWindowsByTitle: it would match the windows that state
// no process.
std::vector<ProgramWindow> ProgramWindows(const XConnection& x, pid_t pid) {
  std::vector<ProgramWindow> found;
  XErrorTrap trap(x);
  VisitTree(x.Display(), x.Root(), [&](Window window) {
    if (!Viewable(x.Display(), window) || WindowPid(x, window) != pid) return;
    // A window that went away since the check above has no geometry and is left out.
    if (const std::optional<WindowGeometry> g = GetWindowGeometry(x, window)) {
      found.push_back({window, WindowTitle(x, window), *g});
    }
  });
  trap.Failed();
  return found;
}

bool MoveWindowTo(const XConnection& x, XWindow window, int rootX, int rootY) {
  XErrorTrap trap(x);
  // The position is relative to the parent, so it is a root position only for a direct child of
  // the root.
  XMoveWindow(x.Display(), window, rootX, rootY);
  return !trap.Failed();
}

bool DestroyOthersWindow(const XConnection& x, XWindow window) {
  XErrorTrap trap(x);
  XDestroyWindow(x.Display(), window);
  return !trap.Failed();
}

bool SetRootResources(const XConnection& x, const std::string& resources) {
  XErrorTrap trap(x);
  // Format 8 means the length is counted in bytes.
  XChangeProperty(x.Display(), x.Root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  return !trap.Failed();
}

}  // namespace e2e
