// Where windows are: the rectangles the program reads, and moving and sizing. What was drawn
// stays where it is (a moved child takes its pixels along); only what becomes visible is
// invalidated.
#include <algorithm>

#include "core/display_scale.h"
#include "user/painting/painting.h"
#include "user/windows/window_state.h"
#include "win/dwmapi.h"

namespace win::core {
namespace {

RECT Offset(const RECT& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Copies what the child showed to its new place inside the parent's visible client area.
void CarryPixels(Surface& s, const RECT& oldOuter, int dx, int dy, const RECT& destinationClip) {
  RECT to = RectIntersection(RectIntersection(Offset(oldOuter, dx, dy), destinationClip),
                             {0, 0, s.width, s.height});
  if (RectEmpty(to)) return;
  RECT from = Offset(to, -dx, -dy);
  int width = to.right - to.left;
  std::vector<std::uint32_t> copy(static_cast<std::size_t>(width) * (to.bottom - to.top));
  for (int y = from.top; y < from.bottom; ++y)
    std::copy_n(s.Row(y) + from.left, width,
                copy.data() + static_cast<std::size_t>(y - from.top) * width);
  for (int y = to.top; y < to.bottom; ++y)
    std::copy_n(copy.data() + static_cast<std::size_t>(y - to.top) * width, width,
                s.Row(y) + to.left);
  s.MarkDirty(to);
}

// A window still at its default place stays whole on the screen when it grows, as far as it
// fits: the system chose the place, and would not have chosen one that cuts the window off.
void KeepDefaultPlaceOnScreen(RECT& r) {
  int screenW = 0, screenH = 0;
  ScreenSize(screenW, screenH);
  int dx = std::max(std::min(0, screenW - r.right), -r.left);
  int dy = std::max(std::min(0, screenH - r.bottom), -r.top);
  r = Offset(r, dx, dy);
}

bool Redraws(const Window& w, bool widthChanged, bool heightChanged) {
  UINT style = w.windowClass ? w.windowClass->style : 0;
  return (widthChanged && (style & CS_HREDRAW)) || (heightChanged && (style & CS_VREDRAW));
}

}  // namespace

// A page's scale changed, or its room: the windows the system placed go to the middle of the
// new screen, as far as they fit, and stay the system's to place. What the desktop shows of a
// window (its surface; a page draws no caption) is what is centred.
void CentreDefaultPlaced() {
  int screenW = 0, screenH = 0;
  ScreenSize(screenW, screenH);
  for (HWND handle : std::vector<HWND>(TopLevelOrder())) {
    Window* w = FindWindow(handle);
    if (w == nullptr || !w->defaultPlace) continue;
    const RECT shown = SurfaceRectOnScreen(*w);
    const int dx = std::max(0, (screenW - (shown.right - shown.left)) / 2) - shown.left;
    const int dy = std::max(0, (screenH - (shown.bottom - shown.top)) / 2) - shown.top;
    PlaceWindow(handle, Offset(w->rect, dx, dy), true, false);
    if (Window* placed = FindWindow(handle)) placed->defaultPlace = true;
  }
}

void PlaceWindow(HWND window, const RECT& rect, bool repaint, bool fromDesktop) {
  RECT proposed = rect;
  proposed.right = std::max(proposed.left, proposed.right);
  proposed.bottom = std::max(proposed.top, proposed.bottom);
  RECT asked = proposed;
  SendMessage(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&asked));
  Window* w = FindWindow(window);
  if (w == nullptr) return;
  RECT old = w->rect;
  if (w->defaultPlace && !fromDesktop && old.left == proposed.left && old.top == proposed.top)
    KeepDefaultPlaceOnScreen(proposed);
  else
    w->defaultPlace = false;
  bool moved = old.left != proposed.left || old.top != proposed.top;
  bool widthChanged = OuterWidth(*w) != proposed.right - proposed.left;
  bool heightChanged = OuterHeight(*w) != proposed.bottom - proposed.top;
  if (!moved && !widthChanged && !heightChanged) return;

  VisibilitySnapshot before = TakeVisibilitySnapshot(*w);
  RECT oldOuter = VisibleOuterOnSurface(*w);
  POINT oldOrigin = WindowOriginOnSurface(*w);
  w->rect = proposed;
  if (!IsChildWindow(*w)) {
    FollowSurfaceSize(*w);
    // A desktop window that changes size may lose what it showed: present it all again.
    if (widthChanged || heightChanged) MarkWholeSurfaceDirty(*w);
    RECT s = SurfaceRectOnScreen(*w);
    if (!fromDesktop)
      backend::MoveSurface(w->surface->id, s.left, s.top, s.right - s.left, s.bottom - s.top,
                           !w->defaultPlace);
    // A page shows its main window as large as it can, in the middle: its new size may change
    // the scale and the middle.
    if ((widthChanged || heightChanged) &&
        NoteSurfaceSize(w->surface->id, s.right - s.left, s.bottom - s.top))
      CentreDefaultPlaced();
  } else if (moved) {
    POINT origin = WindowOriginOnSurface(*w);
    Window* parent = FindWindow(w->parent);
    if (Surface* pixels = SurfacePixelsOf(*w); pixels && parent)
      CarryPixels(*pixels, oldOuter, origin.x - oldOrigin.x, origin.y - oldOrigin.y,
                  VisibleClientOnSurface(*parent));
  }
  if (widthChanged || heightChanged) w->nonClientDirty = true;
  ExposeChanges(before);
  if (repaint && Redraws(*w, widthChanged, heightChanged)) InvalidateWhole(*w, true);
  if (repaint && IsChildWindow(*w) && (old.left != proposed.left || old.top != proposed.top ||
                                       widthChanged || heightChanged)) {
    if (Window* parent = FindWindow(w->parent); parent && (w->style & WS_VISIBLE)) {
      Region vacated(old);
      vacated.Subtract(proposed);
      AddToUpdate(*parent, std::move(vacated), true);
    }
  }

  RECT client = ClientRectInWindow(*w);
  POINT origin = ClientOriginOnScreen(*w);
  if (IsChildWindow(*w)) origin = {w->rect.left + client.left, w->rect.top + client.top};
  UINT sizeKind = w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
  if (moved)
    SendMessage(window, WM_MOVE, 0,
                MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  if ((widthChanged || heightChanged) && FindWindow(window))
    SendMessage(window, WM_SIZE, static_cast<WPARAM>(sizeKind),
                MAKELPARAM(static_cast<WORD>(client.right - client.left),
                           static_cast<WORD>(client.bottom - client.top)));
}

}  // namespace win::core

namespace win {
using namespace core;

BOOL GetClientRect(HWND window, RECT* rect) {
  Window* w = FindWindow(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  RECT client = ClientRectInWindow(*w);
  *rect = {0, 0, client.right - client.left, client.bottom - client.top};
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  Window* w = FindWindow(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  POINT at{w->rect.left, w->rect.top};
  if (IsChildWindow(*w))
    if (Window* parent = FindWindow(w->parent)) {
      POINT base = ClientOriginOnScreen(*parent);
      at = {base.x + w->rect.left, base.y + w->rect.top};
    }
  *rect = {at.x, at.y, at.x + OuterWidth(*w), at.y + OuterHeight(*w)};
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  Window* w = FindWindow(window);
  if (w == nullptr || point == nullptr) return FALSE;
  POINT origin = ClientOriginOnScreen(*w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  Window* w = FindWindow(window);
  if (w == nullptr || point == nullptr) return FALSE;
  POINT origin = ClientOriginOnScreen(*w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  if (FindWindow(window) == nullptr) return FALSE;
  PlaceWindow(window, {x, y, x + std::max(width, 0), y + std::max(height, 0)}, repaint != FALSE,
              false);
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                  UINT flags) {
  Window* w = FindWindow(window);
  if (w == nullptr) return FALSE;
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    if (flags & SWP_NOMOVE) x = w->rect.left, y = w->rect.top;
    if (flags & SWP_NOSIZE) width = OuterWidth(*w), height = OuterHeight(*w);
    PlaceWindow(window, {x, y, x + std::max(width, 0), y + std::max(height, 0)},
                !(flags & SWP_NOREDRAW), false);
  }
  w = FindWindow(window);
  if (w != nullptr && !(flags & SWP_NOZORDER)) {
    if (!IsChildWindow(*w)) {
      if (insertAfter == HWND_TOP) RaiseTopLevel(window);
    } else if (Window* parent = FindWindow(w->parent)) {
      auto& list = parent->children;
      list.erase(std::find(list.begin(), list.end(), window));
      auto at = insertAfter == HWND_TOP      ? list.begin()
                : insertAfter == HWND_BOTTOM ? list.end()
                                             : std::find(list.begin(), list.end(), insertAfter);
      if (at != list.end() && insertAfter != HWND_TOP) ++at;
      list.insert(at, window);
      InvalidateWhole(*w, true);
      RefreshDisplayTargets();
    }
  }
  if (flags & SWP_SHOWWINDOW)
    ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  return TRUE;
}

}  // namespace win

namespace win {
using namespace core;

HRESULT DwmGetWindowAttribute(HWND window, DWORD attribute, void* value, DWORD size) {
  Window* w = FindWindow(window);
  if (w == nullptr || IsChildWindow(*w) || !w->surface || value == nullptr ||
      attribute != DWMWA_EXTENDED_FRAME_BOUNDS || size != sizeof(RECT))
    return E_FAIL;
  backend::FrameExtents frame;
  if (!backend::DesktopFrameOf(w->surface->id, frame)) return E_FAIL;
  RECT s = SurfaceRectOnScreen(*w);
  *static_cast<RECT*>(value) = {s.left - frame.left, s.top - frame.top, s.right + frame.right,
                                s.bottom + frame.bottom};
  return S_OK;
}

}  // namespace win
