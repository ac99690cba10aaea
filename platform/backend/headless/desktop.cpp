// The in-memory desktop: surfaces with their place, visibility, title and presented pixels.
#include <algorithm>

#include "backend/headless/headless_desktop.h"

namespace backend::headless {

// Built at the first call and kept until the process ends, so the surface functions here and the
// virtual clock and event queue work on the same state.
Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

// Null for an id that was destroyed or never created; callers check for it before they touch the
// surface.
FakeSurface* FindSurface(SurfaceId id) {
  auto& surfaces = TheDesktop().surfaces;
  auto it = surfaces.find(id);
  return it == surfaces.end() ? nullptr : &it->second;
}

// Keeps the overlap at the top left and fills the rest with 0. Growing 4x3 to 6x2 copies two rows
// of four pixels and leaves the last two columns 0. Negative sizes count as 0.
void ResizePixels(FakeSurface& s, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<std::uint32_t> next(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < std::min(height, s.layout.height); ++y)
    std::copy_n(s.pixels.data() + static_cast<std::size_t>(y) * s.layout.width,
                std::min(width, s.layout.width), next.data() + static_cast<std::size_t>(y) * width);
  s.pixels = std::move(next);
  // Set only after the copy, which needs the old width as the stride of the old pixels.
  s.layout.width = width;
  s.layout.height = height;
}

// The order runs from front to back, so the first visible hit is the topmost. Right and bottom
// edges are exclusive: x 10 with width 5 covers 10 to 14.
SurfaceId SurfaceAt(int x, int y) {
  Desktop& d = TheDesktop();
  for (SurfaceId id : d.order) {
    const FakeSurface& s = d.surfaces.at(id);
    if (s.visible && x >= s.layout.x && x < s.layout.x + s.layout.width && y >= s.layout.y &&
        y < s.layout.y + s.layout.height)
      return id;
  }
  return 0;
}

namespace {

// Brings the surface to the front, then what it owns above it, recursively. With D1 and D2 owned
// by A, raising A in D1, B, A, D2 gives D1, D2, A, B.
void Raise(SurfaceId id) {
  auto& order = TheDesktop().order;
  order.erase(std::remove(order.begin(), order.end(), id), order.end());
  order.insert(order.begin(), id);
  // Collected first, because each recursive call reorders the list being walked.
  std::vector<SurfaceId> owned;
  for (SurfaceId other : order)
    if (TheDesktop().surfaces.at(other).layout.owner == id) owned.push_back(other);
  // Backwards, since the last one raised ends in front: the owned surfaces keep their order among
  // themselves.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) Raise(*it);
}

}  // namespace

}  // namespace backend::headless

namespace backend {
using namespace headless;

SurfaceId CreateSurface(const SurfaceLayout& layout) {
  Desktop& d = TheDesktop();
  SurfaceId id = ++d.lastId;
  FakeSurface s;
  s.layout = layout;
  // The pixel buffer is still empty; with a size of 0 ResizePixels copies nothing from it.
  s.layout.width = 0;
  s.layout.height = 0;
  ResizePixels(s, layout.width, layout.height);
  d.surfaces[id] = std::move(s);
  d.order.insert(d.order.begin(), id);
  return id;
}

void DestroySurface(SurfaceId id) {
  Desktop& d = TheDesktop();
  d.surfaces.erase(id);
  // Both containers must hold the same ids: SurfaceAt and Raise look up each id of the order with
  // at(), which throws for a missing one.
  d.order.erase(std::remove(d.order.begin(), d.order.end(), id), d.order.end());
  if (d.focused == id) d.focused = 0;
  if (d.grabbed == id) d.grabbed = 0;
}

void ShowSurface(SurfaceId id, bool show, bool activate) {
  FakeSurface* s = FindSurface(id);
  if (s == nullptr) return;
  if (show && !s->visible && TheDesktop().showObserver) {
    // Runs only on the change from hidden to shown, while the surface still counts as hidden.
    TheDesktop().showObserver(id);
    if ((s = FindSurface(id)) == nullptr) return;  // the observer may have ended it all
  }
  s->visible = show;
  if (show && activate) {
    Raise(id);
    // A surface that takes no focus is still raised, and the focus stays where it was.
    if (s->layout.acceptsFocus) TheDesktop().focused = id;
  }
  if (!show && TheDesktop().focused == id) TheDesktop().focused = 0;  // as X11 reverts to none
}

void MoveSurface(SurfaceId id, int x, int y, int width, int height, bool) {
  FakeSurface* s = FindSurface(id);
  if (s == nullptr) return;
  s->layout.x = x;
  s->layout.y = y;
  ResizePixels(*s, width, height);
}

bool RequestShowState(SurfaceId id, ShowState state) {
  FakeSurface* s = FindSurface(id);
  if (s == nullptr || !TheDesktop().windowManager) return false;
  // Only noted: the surface keeps its place, size and visibility.
  s->requestedState = state;
  return true;
}

bool DesktopFrameOf(SurfaceId id, FrameExtents& out) {
  FakeSurface* s = FindSurface(id);
  if (s == nullptr || !TheDesktop().windowManager || !s->frameDrawn) return false;
  out = s->frame;
  return true;
}

void SetSurfaceTitle(SurfaceId id, const std::string& utf8) {
  if (FakeSurface* s = FindSurface(id)) s->layout.title = utf8;
}

void SetSurfaceIcon(SurfaceId id, const std::uint32_t* pixels, int width, int height) {
  if (FakeSurface* s = FindSurface(id)) s->hasIcon = pixels != nullptr && width > 0 && height > 0;
}

void SetSurfaceCursor(SurfaceId id, const std::uint32_t* argb, int, int, int, int) {
  if (FakeSurface* s = FindSurface(id)) s->arrowCursor = argb == nullptr;
}

void Present(SurfaceId id, const std::uint32_t* pixels, int stride, int x, int y, int w, int h) {
  FakeSurface* s = FindSurface(id);
  // Counted before the checks, so a call for an unknown surface counts too.
  ++TheDesktop().presents;
  if (s == nullptr || pixels == nullptr) return;
  // Clips to the surface: x -2 with w 5 copies columns 0 to 2. The same coordinates index source
  // and surface, but each has its own stride.
  int left = std::max(x, 0), top = std::max(y, 0);
  int right = std::min(x + w, s->layout.width), bottom = std::min(y + h, s->layout.height);
  for (int row = top; row < bottom; ++row)
    for (int col = left; col < right; ++col)
      s->pixels[static_cast<std::size_t>(row) * s->layout.width + col] =
          pixels[static_cast<std::size_t>(row) * stride + col] & 0xFFFFFF;
}

DisplayFacts DescribeDisplay() { return TheDesktop().display; }

void SetDisplayScale(int factor) { TheDesktop().scale = factor; }

void ScreenSize(int& width, int& height) {
  width = TheDesktop().screenWidth;
  height = TheDesktop().screenHeight;
}

std::string GetClipboardText() { return TheDesktop().clipboard; }

void SetClipboardText(const std::string& cp1252) { TheDesktop().clipboard = cp1252; }

void Beep() { ++TheDesktop().beeps; }

void StartTextInput(SurfaceId surface, int x, int y, int width, int height) {
  Desktop& d = TheDesktop();
  d.textInputSurface = surface;
  d.textInputX = x;
  d.textInputY = y;
  d.textInputWidth = width;
  d.textInputHeight = height;
}

void StopTextInput() { TheDesktop().textInputSurface = 0; }

}  // namespace backend
