// Placeholder bodies of the menu bar seam: an empty band, no menus yet.
#include "user/menu_bar.h"

#include <algorithm>

namespace win::core {
namespace {

constexpr std::uint32_t kBandColour = 0xC0C0C0;
constexpr std::uint32_t kLineColour = 0x000000;

}  // namespace

HMENU LoadClassMenu(HINSTANCE, LPCSTR) { return HMENU(); }

void DestroyWindowMenu(HMENU) {}

void PaintMenuBar(HWND, Surface& surface, const RECT& band) {
  RECT r = RectIntersection(band, {0, 0, surface.width, surface.height});
  for (int y = r.top; y < r.bottom; ++y)
    std::fill(surface.Row(y) + r.left, surface.Row(y) + r.right,
              y == band.bottom - 1 ? kLineColour : kBandColour);
  surface.MarkDirty(r);
}

void MenuBarMouse(HWND, UINT, POINT) {}

bool MenuBarKey(HWND, UINT, WPARAM, LPARAM) { return false; }

}  // namespace win::core
