// Decorations and positions. A top-level window's outer rectangle is its client area plus our
// fixed metrics:
//   WS_THICKFRAME                      frame 4 on every side
//   DS_MODALFRAME, or WS_DLGFRAME      dialog frame 4 on every side
//     without WS_BORDER
//   WS_BORDER (also within WS_CAPTION)  border 1 on every side
//   WS_CAPTION                         a caption of 20 above the client area (its line included)
//   a menu                             the menu bar band of 19 under the caption
// so WS_OVERLAPPEDWINDOW with a menu is client + 8 wide and client + 47 high, and a WS_POPUP |
// WS_CAPTION dialog client + 2 by client + 22. For a window with a caption the desktop's window
// manager draws caption and frame: its surface holds the menu bar band and the client area
// only. Any other window's surface is its whole outer rectangle, frame included, and the
// window system draws that frame itself.
#include <algorithm>

#include "user/windows/window_system.h"

namespace win::core {

bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

int FrameThickness(DWORD style, bool child) {
  if (style & WS_THICKFRAME) return kThickFrame;
  if ((style & WS_CAPTION) == WS_DLGFRAME) return kDialogFrame;
  // DS_MODALFRAME is a dialog style: its bit means other things in a child's class styles.
  if (!child && (style & DS_MODALFRAME)) return kDialogFrame;
  if (style & WS_BORDER) return kBorder;
  return 0;
}

bool DesktopDecorated(const Window& w) { return !IsChildWindow(w) && HasCaption(w.style); }

namespace {
int menuHeight = kMenuHeight;
}  // namespace

int MenuHeight() { return menuHeight; }
int MenuBarBand() { return menuHeight + 1; }
void SetMenuHeight(int height) { menuHeight = height > kMenuHeight ? height : kMenuHeight; }

int MenuBandHeight(const Window& w) {
  return (!IsChildWindow(w) && w.menuBar) ? MenuBarBand() : 0;
}

int OuterWidth(const Window& w) { return std::max(0, w.rect.right - w.rect.left); }
int OuterHeight(const Window& w) { return std::max(0, w.rect.bottom - w.rect.top); }

RECT ClientRectInWindow(const Window& w) {
  int frame = FrameThickness(w.style, IsChildWindow(w));
  int top = frame + (HasCaption(w.style) ? kCaptionHeight : 0) + MenuBandHeight(w);
  int width = OuterWidth(w), height = OuterHeight(w);
  RECT r{frame, top, width - frame, height - frame};
  r.right = std::max(r.left, r.right);
  r.bottom = std::max(r.top, r.bottom);
  return r;
}

RECT SurfaceRectInWindow(const Window& w) {
  if (!DesktopDecorated(w)) return {0, 0, OuterWidth(w), OuterHeight(w)};
  RECT client = ClientRectInWindow(w);
  return {client.left, client.top - MenuBandHeight(w), client.right, client.bottom};
}

POINT ClientOriginOnScreen(const Window& w) {
  RECT client = ClientRectInWindow(w);
  POINT p{w.rect.left + client.left, w.rect.top + client.top};
  if (IsChildWindow(w))
    if (const Window* parent = FindWindow(w.parent)) {
      POINT base = ClientOriginOnScreen(*parent);
      p.x += base.x;
      p.y += base.y;
    }
  return p;
}

POINT WindowOriginOnSurface(const Window& w) {
  if (!IsChildWindow(w)) {
    RECT surface = SurfaceRectInWindow(w);
    return {-surface.left, -surface.top};
  }
  const Window* parent = FindWindow(w.parent);
  POINT base = parent ? ClientOriginOnSurface(*parent) : POINT{};
  return {base.x + w.rect.left, base.y + w.rect.top};
}

POINT ClientOriginOnSurface(const Window& w) {
  POINT origin = WindowOriginOnSurface(w);
  RECT client = ClientRectInWindow(w);
  return {origin.x + client.left, origin.y + client.top};
}

RECT SurfaceRectOnScreen(const Window& top) {
  RECT s = SurfaceRectInWindow(top);
  return {top.rect.left + s.left, top.rect.top + s.top, top.rect.left + s.right,
          top.rect.top + s.bottom};
}

bool ShownOnScreen(const Window& w) {
  for (const Window* current = &w; current != nullptr;) {
    if (!(current->style & WS_VISIBLE) || current->minimized) return false;
    if (!IsChildWindow(*current)) return current->surface != nullptr;
    current = FindWindow(current->parent);
  }
  return false;
}

namespace {

RECT Offset(const RECT& r, POINT by) {
  return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

RECT SurfaceBounds(const Window& w) {
  const Window* top = &w;
  while (IsChildWindow(*top)) {
    const Window* parent = FindWindow(top->parent);
    if (parent == nullptr) return {};
    top = parent;
  }
  if (!top->surface) return {};
  return {0, 0, top->surface->pixels.width, top->surface->pixels.height};
}

RECT ParentVisibleClient(const Window& w) {
  if (!IsChildWindow(w)) return SurfaceBounds(w);
  const Window* parent = FindWindow(w.parent);
  return parent ? VisibleClientOnSurface(*parent) : RECT{};
}

}  // namespace

RECT VisibleClientOnSurface(const Window& w) {
  if (!ShownOnScreen(w)) return {};
  RECT client = ClientRectInWindow(w);
  RECT onSurface = Offset({0, 0, client.right - client.left, client.bottom - client.top},
                          ClientOriginOnSurface(w));
  return RectIntersection(onSurface, IsChildWindow(w) ? ParentVisibleClient(w) : SurfaceBounds(w));
}

RECT VisibleOuterOnSurface(const Window& w) {
  if (!ShownOnScreen(w)) return {};
  if (!IsChildWindow(w)) return SurfaceBounds(w);
  RECT outer = Offset({0, 0, OuterWidth(w), OuterHeight(w)}, WindowOriginOnSurface(w));
  return RectIntersection(outer, ParentVisibleClient(w));
}

RECT VisibleClientInClient(const Window& w) {
  RECT r = VisibleClientOnSurface(w);
  if (RectEmpty(r)) return {};
  POINT origin = ClientOriginOnSurface(w);
  return Offset(r, {-origin.x, -origin.y});
}

}  // namespace win::core
