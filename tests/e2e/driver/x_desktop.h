// What a window manager keeps of a window and does to it, read and asked for as a player's
// desktop does: the ICCCM and EWMH properties a window sets (its type, states, owner, size and
// Motif hints), the frame around it, and the requests of a task bar or a title bar's buttons.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/driver/x_connection.h"

namespace e2e {

// The window manager that has taken the screen (_NET_SUPPORTING_WM_CHECK), 0 for none.
XWindow SupportingWindowManager(const XConnection& x);

// The atoms a property lists, by name (_NET_WM_WINDOW_TYPE, _NET_WM_STATE,
// _NET_WM_ALLOWED_ACTIONS); empty when it is not set.
std::vector<std::string> AtomNames(const XConnection& x, XWindow window, const std::string& property);
// A property of 32-bit values of the given type (CARDINAL, or the property's own name as
// _MOTIF_WM_HINTS has it); empty when it is not set.
std::vector<long> Longs(const XConnection& x, XWindow window, const std::string& property, const std::string& type);
XWindow TransientFor(const XConnection& x, XWindow window);  // 0 when not set

struct SizeHints {
  bool userPosition = false, programPosition = false;
  std::optional<int> minWidth, minHeight, maxWidth, maxHeight;
  int gravity = 1;  // NorthWest unless it says otherwise
};
SizeHints NormalHints(const XConnection& x, XWindow window);

// _MOTIF_WM_HINTS as read: which functions and decorations the window asks for.
struct MotifHints {
  bool present = false;
  bool resize = false, move = false, minimize = false, maximize = false, close = false;
  long decorations = -1;  // -1: not given (all)
};
MotifHints ReadMotifHints(const XConnection& x, XWindow window);

// The window manager's frame: the child of the root that holds the window (the window itself
// when nobody reparented it), and where it is.
struct Frame {
  XWindow window = 0;
  int x = 0, y = 0, width = 0, height = 0;
};
std::optional<Frame> FrameOf(const XConnection& x, XWindow window);

// What a title bar's buttons and a task bar ask of the window manager.
bool AskToClose(const XConnection& x, XWindow window);        // _NET_CLOSE_WINDOW
bool AskToMinimize(const XConnection& x, XWindow window);     // WM_CHANGE_STATE Iconic
bool AskToActivate(const XConnection& x, XWindow window);     // _NET_ACTIVE_WINDOW (a pager)
// _NET_MOVERESIZE_WINDOW: the frame's top-left corner to (frameX, frameY), as a drag would.
bool AskToMoveFrame(const XConnection& x, XWindow window, int frameX, int frameY);
// _NET_WM_STATE add maximized_vert and _horz (wmctrl -b add,maximized_vert,maximized_horz).
bool AskToMaximize(const XConnection& x, XWindow window);
// _NET_WM_STATE add or remove shaded (wmctrl -b add,shaded): only the title bar stays.
bool AskToShade(const XConnection& x, XWindow window, bool shaded);
// _NET_CURRENT_DESKTOP, as a pager's click (wmctrl -s N); the desktop gets that many more
// workspaces first where it has too few (_NET_NUMBER_OF_DESKTOPS).
bool AskToShowWorkspace(const XConnection& x, int workspace);
int CurrentWorkspace(const XConnection& x);  // -1 when the window manager tells none
// WM_CLASS: (instance name, class name); empty when not set.
std::pair<std::string, std::string> ClassOf(const XConnection& x, XWindow window);
// WM_HINTS' window group, 0 when it names none.
XWindow GroupLeader(const XConnection& x, XWindow window);
// WM_STATE: 1 normal, 3 iconic, 0 withdrawn or not managed.
long WmState(const XConnection& x, XWindow window);

}  // namespace e2e
