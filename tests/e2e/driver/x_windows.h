// Finding a program's windows on the X server by title, and where they are on the screen.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "e2e/driver/x_connection.h"

namespace e2e {

struct WindowGeometry {
  int rootX = 0, rootY = 0;  // the client area's top-left corner on the root window
  int width = 0, height = 0;
  bool viewable = false;  // mapped, with every ancestor mapped
};

// _NET_WM_NAME (UTF-8) if set, else WM_NAME; "" for a window without a title.
std::string WindowTitle(const XConnection& x, XWindow window);
// _NET_WM_PID, or 0 when the window does not say.
pid_t WindowPid(const XConnection& x, XWindow window);
std::optional<WindowGeometry> GetWindowGeometry(const XConnection& x, XWindow window);

// The window that has the keyboard focus (0 for none or PointerRoot).
XWindow FocusedWindow(const XConnection& x);
// Gives the keyboard focus to the window (0: to the desktop, PointerRoot), as a window manager
// would, and returns once the server has done it.
void MoveFocus(const XConnection& x, XWindow window);

// SDL takes a click that comes within 10 ms of its handling a focus change for a click to
// focus, and drops it. Nothing outside shows when the program has handled the change, so
// after one the driver lets this much time pass before it clicks.
inline constexpr std::chrono::milliseconds FocusSettle{30};

// Every viewable window in the tree titled exactly `title`, topmost first; with pid != 0 only
// those of that process.
std::vector<XWindow> FindWindowsByTitle(const XConnection& x, const std::string& title, pid_t pid = 0);
std::optional<XWindow> FindWindowByTitle(const XConnection& x, const std::string& title, pid_t pid = 0);
// The titles of every viewable window, for failure messages.
std::vector<std::string> ViewableWindowTitles(const XConnection& x);

// Every viewable window of the process, topmost first: dialogs without a caption, menus and
// shadow bands have no title, so a test tells them apart by their place and size.
struct ProgramWindow {
  XWindow window = 0;
  std::string title;
  WindowGeometry geometry;
};
std::vector<ProgramWindow> ProgramWindows(const XConnection& x, pid_t pid);

// Moves a top-level window as a window manager would (Xvfb runs none): its client area's
// top-left corner goes to (rootX, rootY).
bool MoveWindowTo(const XConnection& x, XWindow window, int rootX, int rootY);

// Destroys a window of another client, as a misbehaving program or a window manager's kill
// might: the client learns of it only from the server.
bool DestroyOthersWindow(const XConnection& x, XWindow window);

// Replaces the X resources on the root window (RESOURCE_MANAGER), as xrdb does: what programs
// started afterwards read, Xft.dpi among them.
bool SetRootResources(const XConnection& x, const std::string& resources);

}  // namespace e2e
