// The menu bar of a top-level window: the window system's seam, drawing the band and starting
// the menu from a press on a title, Alt, F10 or Alt+mnemonic.
#include "user/menus/menu_bar.h"

#include <map>

#include "gdi/display_dc.h"
#include "user/menus/menu_layout.h"
#include "user/menus/menu_paint.h"
#include "user/menus/menu_tracking.h"
#include "user/painting/painting.h"

namespace win::core {
namespace {

// Keyed by window handle. A window has an entry just while one of its titles is lit, so a missing
// entry reads as -1.
std::map<std::uint16_t, int>& Highlights() {
  static std::map<std::uint16_t, int> highlights;
  return highlights;
}

// Alt went down with no other key since: its release selects the bar.
bool altAlone = false;

// Bit 30 of lParam is set when the key was already down before this message, which is how
// auto-repeat shows.
bool Repeated(LPARAM lParam) { return (static_cast<std::uint32_t>(lParam) & (1u << 30)) != 0; }

}  // namespace

int MenuBarHighlight(HWND window) {
  auto it = Highlights().find(window.value);
  return it == Highlights().end() ? -1 : it->second;
}

// An unchanged title returns early, so callers may repeat a call without causing a redraw. A
// negative title removes the entry.
void SetMenuBarHighlight(HWND window, int title) {
  if (MenuBarHighlight(window) == title) return;
  if (title < 0)
    Highlights().erase(window.value);
  else
    Highlights()[window.value] = title;
  DrawMenuBar(window);
}

HMENU LoadClassMenu(HINSTANCE instance, LPCSTR menuName) { return LoadMenu(instance, menuName); }

void DestroyWindowMenu(HMENU menu) { DestroyMenu(menu); }

void PaintMenuBar(HWND window, Surface& surface, const RECT& band) {
  RECT visible = RectIntersection(band, {0, 0, surface.width, surface.height});
  if (RectEmpty(visible)) return;
  // The context's origin is the band's corner and its clip is the visible part, so titles keep
  // their places even when the surface cuts the band short.
  HDC dc = CreateDisplayDC(window, {&surface, {band.left, band.top}, Region(visible)});
  if (!dc) return;
  PaintMenuBarBand(dc, GetMenu(window), {0, 0, band.right - band.left, band.bottom - band.top},
                   MenuBarHighlight(window));
  DeleteDisplayDC(dc);
  surface.MarkDirty(visible);
}

void MenuBarMouse(HWND window, UINT message, POINT point) {
  // The second press of a quick pair arrives as a double click and must open a menu too. Releases
  // are dropped here, since tracking handles its own.
  if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) return;
  int title = BarTitleAt(GetMenu(window), point);
  if (title >= 0) TrackMenuBar(window, title, MenuStart::Mouse);
}

bool MenuBarKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSKEYDOWN:
      // Only a fresh press arms altAlone. Auto-repeat must not, or holding Alt on after Alt+X
      // would arm it again and its release would select the bar.
      if (wParam == VK_MENU) {
        if (!Repeated(lParam)) altAlone = true;
        return true;
      }
      // Another key pressed with Alt makes it a combination, so the coming release of Alt must not
      // select the bar.
      altAlone = false;
      if (wParam != VK_F10) return false;
      TrackMenuBar(window, 0, MenuStart::Bar);
      return true;
    case WM_SYSKEYUP:
      if (wParam != VK_MENU || !altAlone) return false;
      altAlone = false;
      TrackMenuBar(window, 0, MenuStart::Bar);
      return true;
    case WM_SYSCHAR: {
      int title = ItemWithMnemonic(GetMenu(window), static_cast<unsigned char>(wParam));
      // No title has this mnemonic: it beeps but returns false, so the caller still sees the key
      // as not taken.
      if (title < 0) {
        MessageBeep(0);
        return false;
      }
      TrackMenuBar(window, title, MenuStart::OpenByKey);
      return true;
    }
    default: return false;
  }
}

}  // namespace win::core

namespace win {
using namespace core;

void DrawMenuBar(HWND window) {
  Window* w = FindWindow(window);
  if (w == nullptr || MenuBandHeight(*w) == 0) return;
  // Marking the frame dirty makes the next call repaint it. The window is looked up again
  // afterwards, so one that went away during painting isn't presented through a stale pointer.
  w->nonClientDirty = true;
  PaintNonClientIfDirty(*w);
  if ((w = FindWindow(window)) != nullptr) PresentSurfaceOf(*w);
}

}  // namespace win
