/*
 * Reads the properties that clients and window managers keep on X windows, and sends the root
 * window the messages that ask a window manager to act on one. Properties that are lists of 32-bit
 * values go through ReadLongs; hints with an Xlib structure of their own use Xlib's helpers. The
 * requests share SendToRoot, whose true means only that the X server took the message: the window
 * manager acts later or not at all, so a caller has to poll for the effect. A property of a window
 * that has vanished reads as one that is not set.
 */
#include "e2e/driver/x_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {
namespace {

// False makes the server create an unknown name, so a property nobody has set reads as empty
// instead of raising an error for a null atom.
Atom AtomOf(const XConnection& x, const char* name) { return XInternAtom(x.Display(), name, False); }

std::vector<long> ReadLongs(const XConnection& x, XWindow window, Atom property, Atom type) {
  std::vector<long> values;
  XErrorTrap trap(x);
  Atom actualType = 0;
  int format = 0;
  unsigned long items = 0, remaining = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units: values after the first 1024 are dropped.
  if (XGetWindowProperty(x.Display(), window, property, 0, 1024, False, type, &actualType, &format, &items,
                         &remaining, &data) == Success && data != nullptr) {
    // Xlib hands format 32 data over as C longs, 8 bytes each on 64-bit Linux, hence the cast to
    // long. Formats 8 and 16 are packed as chars and shorts and must not be read this way.
    if (actualType == type && format == 32)
      values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + items);
    XFree(data);
  }
  return trap.Failed() ? std::vector<long>{} : values;
}

// A client message to the root window, as pagers and task bars send them.
bool SendToRoot(const XConnection& x, XWindow window, const char* message, std::vector<long> data) {
  XErrorTrap trap(x);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = AtomOf(x, message);
  e.xclient.format = 32;
  // The message has room for five longs; those not given stay 0 from the initializer.
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) e.xclient.data.l[i] = data[i];
  // A window manager selects SubstructureRedirect on the root window, so this mask brings the
  // event to it. With none running the send still succeeds.
  XSendEvent(x.Display(), x.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(x.Display());
  return !trap.Failed();
}

}  // namespace

XWindow SupportingWindowManager(const XConnection& x) {
  Atom check = AtomOf(x, "_NET_SUPPORTING_WM_CHECK");
  std::vector<long> root = ReadLongs(x, x.Root(), check, XA_WINDOW);
  if (root.size() != 1) return 0;
  // The property on the root can outlive the window manager that set it. The window it names must
  // exist and name itself too, so a stale id gives 0.
  std::vector<long> self = ReadLongs(x, static_cast<XWindow>(root[0]), check, XA_WINDOW);
  return self.size() == 1 && self[0] == root[0] ? static_cast<XWindow>(root[0]) : 0;
}

std::vector<std::string> AtomNames(const XConnection& x, XWindow window, const std::string& property) {
  std::vector<std::string> names;
  for (long atom : ReadLongs(x, window, AtomOf(x, property.c_str()), XA_ATOM)) {
    XErrorTrap trap(x);
    char* name = XGetAtomName(x.Display(), static_cast<Atom>(atom));
    if (name != nullptr) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

std::vector<long> Longs(const XConnection& x, XWindow window, const std::string& property, const std::string& type) {
  return ReadLongs(x, window, AtomOf(x, property.c_str()), AtomOf(x, type.c_str()));
}

XWindow TransientFor(const XConnection& x, XWindow window) {
  XErrorTrap trap(x);
  Window owner = 0;
  if (!XGetTransientForHint(x.Display(), window, &owner)) return 0;
  return trap.Failed() ? 0 : owner;
}

SizeHints NormalHints(const XConnection& x, XWindow window) {
  SizeHints hints;
  XErrorTrap trap(x);
  XSizeHints* size = XAllocSizeHints();
  long supplied = 0;
  // A field counts only when its flag is set; otherwise the default or the empty optional stays.
  if (size != nullptr && XGetWMNormalHints(x.Display(), window, size, &supplied)) {
    hints.userPosition = (size->flags & USPosition) != 0;
    hints.programPosition = (size->flags & PPosition) != 0;
    if (size->flags & PMinSize) hints.minWidth = size->min_width, hints.minHeight = size->min_height;
    if (size->flags & PMaxSize) hints.maxWidth = size->max_width, hints.maxHeight = size->max_height;
    if (size->flags & PWinGravity) hints.gravity = size->win_gravity;
  }
  if (size != nullptr) XFree(size);
  return hints;
}

MotifHints ReadMotifHints(const XConnection& x, XWindow window) {
  std::vector<long> v = Longs(x, window, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  MotifHints hints;
  // Too short or not set: every function then reads false, so look at present first.
  if (v.size() < 3) return hints;
  hints.present = true;
  // v[0] says which fields are valid, v[1] holds the functions. Flags 3 with functions 44 (4 + 8 +
  // 32) allow move, minimize and close, but not resize or maximize. Without flag 1 all are
  // allowed.
  bool functions = (v[0] & 1) != 0, all = !functions || (v[1] & 1) != 0;
  auto has = [&](long bit) { return all || (v[1] & bit) != 0; };
  hints.resize = has(2);
  hints.move = has(4);
  hints.minimize = has(8);
  hints.maximize = has(16);
  hints.close = has(32);
  if (v[0] & 2) hints.decorations = v[2];
  return hints;
}

std::optional<Frame> FrameOf(const XConnection& x, XWindow window) {
  XErrorTrap trap(x);
  Window current = window;
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x.Display(), current, &root, &parent, &children, &count)) return std::nullopt;
    if (children != nullptr) XFree(children);
    // Climbs from the client through the window manager's windows to the root's child. The parent
    // is 0 only when the root itself was passed in.
    if (parent == root || parent == 0) break;
    current = parent;
  }
  XWindowAttributes a;
  if (!XGetWindowAttributes(x.Display(), current, &a) || trap.Failed()) return std::nullopt;
  // Position is relative to the root, at the border's outer corner, while width and height leave
  // the border out: 200 wide with a border of 1 gives 202.
  return Frame{current, a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
}

bool AskToClose(const XConnection& x, XWindow window) {
  // Time first, then source 2 (a pager); _NET_ACTIVE_WINDOW takes these two the other way round.
  return SendToRoot(x, window, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

bool AskToMinimize(const XConnection& x, XWindow window) {
  return SendToRoot(x, window, "WM_CHANGE_STATE", {IconicState});
}

bool AskToActivate(const XConnection& x, XWindow window) {
  return SendToRoot(x, window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
}

bool AskToMoveFrame(const XConnection& x, XWindow window, int frameX, int frameY) {
  // Gravity north-west, x and y given, from a pager (source 2).
  constexpr long kFlags = NorthWestGravity | (1 << 8) | (1 << 9) | (2 << 12);
  // The flags come to 8961. Bits 10 and 11, for width and height, are clear, so the two zeros
  // don't resize the window.
  return SendToRoot(x, window, "_NET_MOVERESIZE_WINDOW", {kFlags, frameX, frameY, 0, 0});
}

bool AskToMaximize(const XConnection& x, XWindow window) {
  // 1 adds, and both directions go in one message, so they change together.
  return SendToRoot(x, window, "_NET_WM_STATE",
                    {1, static_cast<long>(AtomOf(x, "_NET_WM_STATE_MAXIMIZED_VERT")),
                     static_cast<long>(AtomOf(x, "_NET_WM_STATE_MAXIMIZED_HORZ")), 2});
}

bool AskToShade(const XConnection& x, XWindow window, bool shaded) {
  return SendToRoot(x, window, "_NET_WM_STATE",
                    {shaded ? 1 : 0, static_cast<long>(AtomOf(x, "_NET_WM_STATE_SHADED")), 0, 2});
}

bool AskToShowWorkspace(const XConnection& x, int workspace) {
  const std::vector<long> count = Longs(x, x.Root(), "_NET_NUMBER_OF_DESKTOPS", "CARDINAL");
  if (count.size() != 1) return false;
  // Workspaces count from 0: with 2 present, asking for 3 first requests 4. Both messages use one
  // connection, so the larger count arrives before the switch.
  if (count[0] <= workspace && !SendToRoot(x, x.Root(), "_NET_NUMBER_OF_DESKTOPS", {workspace + 1}))
    return false;
  return SendToRoot(x, x.Root(), "_NET_CURRENT_DESKTOP", {workspace, CurrentTime});
}

int CurrentWorkspace(const XConnection& x) {
  const std::vector<long> current = Longs(x, x.Root(), "_NET_CURRENT_DESKTOP", "CARDINAL");
  return current.size() == 1 ? static_cast<int>(current[0]) : -1;
}

std::pair<std::string, std::string> ClassOf(const XConnection& x, XWindow window) {
  XErrorTrap trap(x);
  XClassHint hint{};
  if (!XGetClassHint(x.Display(), window, &hint)) return {};
  // Copied before Xlib's strings are freed; a null one becomes "", as std::string can't be built
  // from null.
  std::pair<std::string, std::string> names{hint.res_name ? hint.res_name : "",
                                            hint.res_class ? hint.res_class : ""};
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return names;
}

XWindow GroupLeader(const XConnection& x, XWindow window) {
  XErrorTrap trap(x);
  XWMHints* hints = XGetWMHints(x.Display(), window);
  if (hints == nullptr) return 0;
  XWindow leader = (hints->flags & WindowGroupHint) ? hints->window_group : 0;
  XFree(hints);
  return leader;
}

long WmState(const XConnection& x, XWindow window) {
  Atom state = AtomOf(x, "WM_STATE");
  // The property's type is WM_STATE as well; the first value is the state.
  std::vector<long> v = ReadLongs(x, window, state, state);
  return v.empty() ? 0 : v[0];
}

}  // namespace e2e
