// Update regions: what must be painted, and in which order.
#include "user/painting/painting.h"

namespace win::core {
namespace {

RECT Offset(const RECT& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

// Works together with AddToUpdate, which calls back here for each child without WS_CLIPCHILDREN,
// so the area travels down the tree until nothing of it is visible. Both `area` and child->rect
// are in the parent's client coordinates.
void PassOnToChildren(Window& parent, const Region& area, bool erase) {
  for (HWND h : std::vector<HWND>(parent.children)) {
    Window* child = FindWindow(h);
    if (child == nullptr || !(child->style & WS_VISIBLE)) continue;
    if (!area.Intersects(child->rect)) continue;
    RECT client = Offset(ClientRectInWindow(*child), child->rect.left, child->rect.top);
    // What touches the child outside its client area cannot go into its update region, which holds
    // client coordinates only; it marks the whole frame for redrawing instead.
    Region nonClient = area;
    nonClient.Intersect(child->rect);
    nonClient.Subtract(client);
    if (!nonClient.Empty()) child->nonClientDirty = true;
    Region inside = area;
    inside.Intersect(client);
    // Into the child's own client coordinates: with its client area at (10, 20) in the parent, the
    // point (15, 25) becomes (5, 5).
    inside.Offset(-client.left, -client.top);
    AddToUpdate(*child, std::move(inside), erase);
  }
}

namespace {

// Depth first, stopping at the first window with something to paint. A window that is not on the
// screen ends the search of its whole branch.
bool Scan(HWND handle, HWND& found) {
  Window* w = FindWindow(handle);
  if (w == nullptr || !ShownOnScreen(*w)) return false;
  PaintNonClientIfDirty(*w);
  if (!w->update.Empty()) {
    found = handle;
    return true;
  }
  for (HWND child : std::vector<HWND>(w->children))
    if (Scan(child, found)) return true;
  return false;
}

// Sends WM_PAINT at once instead of reporting the window as Scan does. Each window gets one
// message at most, so a handler that leaves its update region filled cannot hold up the walk.
void UpdateTree(HWND handle) {
  Window* w = FindWindow(handle);
  if (w == nullptr || !ShownOnScreen(*w)) return;
  PaintNonClientIfDirty(*w);
  if (!w->update.Empty()) SendMessage(handle, WM_PAINT, 0, 0);
  // The WM_PAINT handler may have destroyed the window, so the old pointer must not be used.
  w = FindWindow(handle);
  if (w == nullptr) return;
  for (HWND child : std::vector<HWND>(w->children)) UpdateTree(child);
}

}  // namespace

void AddToUpdate(Window& w, Region area, bool erase) {
  area.Intersect(VisibleClientInClient(w));
  // Returning here also keeps eraseWanted untouched when nothing visible was added.
  if (area.Empty()) return;
  w.update.Union(area);
  if (erase) w.eraseWanted = true;
  if (!(w.style & WS_CLIPCHILDREN)) PassOnToChildren(w, area, erase);
}

void InvalidateWhole(Window& w, bool erase) {
  RECT client = ClientRectInWindow(w);
  AddToUpdate(w, Region({0, 0, client.right - client.left, client.bottom - client.top}), erase);
}

VisibilitySnapshot TakeVisibilitySnapshot(const Window& root) {
  VisibilitySnapshot snapshot;
  for (HWND h : Subtree(root))
    if (const Window* w = FindWindow(h))
      snapshot.push_back({h, VisibleClientOnSurface(*w), VisibleOuterOnSurface(*w),
                          ClientOriginOnSurface(*w)});
  return snapshot;
}

// Expects the geometry to have changed already. The old visible area is shifted by the client
// origin's movement before it is subtracted: a window that only moves, fully visible, exposes
// nothing, while one widened from 100 to 150 pixels exposes just the strip from 100 to 150.
void ExposeChanges(const VisibilitySnapshot& before) {
  for (const VisibilityRecord& old : before) {
    Window* w = FindWindow(old.window);
    if (w == nullptr) continue;
    POINT origin = ClientOriginOnSurface(*w);
    int dx = origin.x - old.origin.x, dy = origin.y - old.origin.y;
    RECT client = VisibleClientOnSurface(*w);
    Region exposed(client);
    exposed.Subtract(Offset(old.client, dx, dy));
    exposed.Offset(-origin.x, -origin.y);
    AddToUpdate(*w, std::move(exposed), true);
    RECT outer = VisibleOuterOnSurface(*w);
    if (!RectEmpty(outer) && !(outer == Offset(old.outer, dx, dy))) w->nonClientDirty = true;
    // Earlier requests may now lie in hidden parts; an erase goes with them once nothing is left
    // to paint.
    w->update.Intersect(VisibleClientInClient(*w));
    if (w->update.Empty()) w->eraseWanted = false;
  }
  RefreshDisplayTargets();
}

HWND FindWindowToPaint() {
  HWND found;
  for (HWND top : std::vector<HWND>(TopLevelOrder()))
    if (Scan(top, found)) return found;
  return HWND();
}

}  // namespace win::core

namespace win {
using namespace core;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) {
    for (HWND top : std::vector<HWND>(TopLevelOrder()))
      if (Window* w = FindWindow(top)) InvalidateWhole(*w, erase != FALSE);
    return TRUE;
  }
  Window* w = FindWindow(window);
  if (w == nullptr) return FALSE;
  if (rect == nullptr)
    InvalidateWhole(*w, erase != FALSE);
  else
    AddToUpdate(*w, Region(*rect), erase != FALSE);
  return TRUE;
}

// Touches this window's region only; children keep what was passed on to them.
BOOL ValidateRect(HWND window, const RECT* rect) {
  Window* w = FindWindow(window);
  if (w == nullptr) return FALSE;
  if (rect == nullptr)
    w->update.Clear();
  else
    w->update.Subtract(*rect);
  if (w->update.Empty()) w->eraseWanted = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
  Window* w = FindWindow(window);
  if (w == nullptr) return FALSE;
  if (rect != nullptr) *rect = w->update.Bounds();
  return w->update.Empty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND window) {
  if (FindWindow(window) == nullptr) return FALSE;
  UpdateTree(window);
  return TRUE;
}

}  // namespace win
