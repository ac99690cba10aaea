// Display contexts of windows: which part of which surface each one draws into. Every context
// the window system hands out is kept here, so that it follows its window when the window
// moves, is clipped, hidden or destroyed.
#include <map>

#include "user/painting/present.h"
#include "user/painting/painting.h"

namespace win::core {
namespace {

struct ContextRecord {
  HWND window;
  bool wholeWindow = false;  // GetWindowDC
  bool own = false;          // the CS_OWNDC context, kept for the window's life
  bool painting = false;     // between BeginPaint and EndPaint
  Region paintArea;          // client coordinates
};

std::map<std::uint16_t, ContextRecord>& Contexts() {
  static std::map<std::uint16_t, ContextRecord> contexts;
  return contexts;
}

// Nothing to draw on while the window is not on the screen.
DisplayTarget TargetAt(Window& w, POINT origin, const RECT& visible) {
  DisplayTarget t;
  if (!ShownOnScreen(w)) return t;
  t.surface = SurfacePixelsOf(w);
  t.origin = origin;
  t.clip = Region(visible);
  return t;
}

DisplayTarget WindowTarget(Window& w) {
  return TargetAt(w, WindowOriginOnSurface(w), VisibleOuterOnSurface(w));
}

DisplayTarget TargetFor(const ContextRecord& record) {
  Window* w = FindWindow(record.window);
  if (w == nullptr) return {};
  DisplayTarget t = record.wholeWindow ? WindowTarget(*w) : ClientTarget(*w);
  if (record.painting) {
    Region area = record.paintArea;
    area.Offset(t.origin.x, t.origin.y);
    t.clip.Intersect(area);
  }
  return t;
}

HDC NewContext(HWND window, const ContextRecord& record) {
  HDC dc = CreateDisplayDC(window, TargetFor(record));
  if (dc) Contexts()[dc.value] = record;
  return dc;
}

}  // namespace

DisplayTarget ClientTarget(Window& w) {
  DisplayTarget t = TargetAt(w, ClientOriginOnSurface(w), VisibleClientOnSurface(w));
  if (t.surface && (w.style & WS_CLIPCHILDREN))
    for (HWND h : w.children)
      if (Window* child = FindWindow(h); child && ShownOnScreen(*child))
        t.clip.Subtract(VisibleOuterOnSurface(*child));
  return t;
}

void RefreshDisplayTargets() {
  for (auto& [value, record] : Contexts()) SetDisplayTarget(HDC(value), TargetFor(record));
}

HDC CreateOwnDC(Window& w) {
  ContextRecord record{w.handle, false, true, false, {}};
  return NewContext(w.handle, record);
}

HDC BeginPaintContext(Window& w, const Region& paintArea) {
  HDC dc = w.ownDC;
  auto it = dc ? Contexts().find(dc.value) : Contexts().end();
  if (it == Contexts().end()) {
    dc = NewContext(w.handle, {w.handle, false, false, true, paintArea});
  } else {
    it->second.painting = true;
    it->second.paintArea = paintArea;
    SetDisplayTarget(dc, TargetFor(it->second));
  }
  return dc;
}

void EndPaintContext(HDC dc) {
  auto it = Contexts().find(dc.value);
  if (it == Contexts().end()) return;
  if (it->second.own) {
    it->second.painting = false;
    it->second.paintArea.Clear();
    SetDisplayTarget(dc, TargetFor(it->second));
    return;
  }
  Contexts().erase(it);
  DeleteDisplayDC(dc);
}

void ForgetContextsOf(HWND window) {
  for (auto it = Contexts().begin(); it != Contexts().end();) {
    if (it->second.window != window) {
      ++it;
      continue;
    }
    HDC dc(it->first);
    if (it->second.own) {
      it = Contexts().erase(it);
      DeleteDisplayDC(dc);
    } else {
      // The program may still release it; until then it draws nothing.
      it->second.window = HWND();
      SetDisplayTarget(dc, {});
      ++it;
    }
  }
}

void ForgetDisplayContexts() {
  for (auto& [value, record] : Contexts()) DeleteDisplayDC(HDC(value));
  Contexts().clear();
}

}  // namespace win::core

namespace win {
using namespace core;

HDC GetDC(HWND window) {
  if (!window) return NewContext(HWND(), {});
  Window* w = FindWindow(window);
  if (w == nullptr) return HDC();
  if (w->ownDC) return w->ownDC;
  return NewContext(window, {window, false, false, false, {}});
}

HDC GetWindowDC(HWND window) {
  Window* w = FindWindow(window);
  if (w == nullptr) return HDC();
  return NewContext(window, {window, true, false, false, {}});
}

int ReleaseDC(HWND, HDC dc) {
  auto it = Contexts().find(dc.value);
  if (it == Contexts().end()) return 0;
  HWND owner = it->second.window;
  if (!it->second.own) {
    Contexts().erase(it);
    DeleteDisplayDC(dc);
  }
  if (Window* w = FindWindow(owner)) PresentSurfaceOf(*w);
  return 1;
}

}  // namespace win
