/*
 * Creates the windows that show open menus and remembers, by window handle, which menu each shows
 * and which item is lit. OpenMenuPopup places a window and records its state; SetPopupHighlight
 * changes that state and repaints at once, with the paint handler reading it back. These windows
 * only display: input is interpreted by the tracking loop. The state goes when the window is
 * destroyed.
 */
#include "user/menus/menu_popup.h"

#include <algorithm>
#include <map>

#include "user/menus/menu_layout.h"
#include "user/menus/menu_paint.h"

namespace win::core {
namespace {

struct PopupState {
  HMENU menu;
  int item = -1;
};

std::map<std::uint16_t, PopupState>& Popups() {
  static std::map<std::uint16_t, PopupState> popups;
  return popups;
}

// BeginPaint and EndPaint run even when no state is found, since they are what marks the window as
// painted; otherwise WM_PAINT would keep coming.
void Paint(HWND popup) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(popup, &ps);
  auto it = Popups().find(popup.value);
  if (dc && it != Popups().end()) PaintPopupItems(dc, it->second.menu, it->second.item);
  EndPaint(popup, &ps);
}

}  // namespace

LRESULT MenuPopupWindowProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Clears anything left under a reused handle. The new state is written only after CreateWindow
    // has returned.
    case WM_NCCREATE: Popups().erase(popup.value); break;
    case WM_NCDESTROY: Popups().erase(popup.value); break;
    case WM_PAINT: Paint(popup); return 0;
    // Claims the background is erased; painting covers the whole client area anyway, so this
    // avoids a flash.
    case WM_ERASEBKGND: return 1;
    default: break;
  }
  return DefWindowProc(popup, message, wParam, lParam);
}

HWND OpenMenuPopup(HWND owner, HMENU menu, const RECT& from, const RECT& parent, bool cascade) {
  PopupMetrics metrics = LayOutPopup(menu);
  int width = metrics.width + 2, height = metrics.height + 2;  // the border
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  // A cascade overlaps its parent's border by one pixel and starts one pixel above the item, so
  // that its first item lines up with it. On a screen 640 wide, a parent from 500 to 600 and a
  // width of 120 give x = 599; 719 is too far, so x becomes 500 - 120 + 1 = 381.
  int x = cascade ? parent.right - 1 : from.left;
  int y = cascade ? from.top - 1 : from.bottom;
  if (x + width > screenW) x = cascade ? parent.left - width + 1 : screenW - width;
  if (y + height > screenH) y = cascade ? screenH - height : from.top - height;
  // A popup larger than the room left keeps its top left corner on the screen.
  x = std::max(x, 0);
  y = std::max(y, 0);
  HWND popup = CreateWindow(kMenuPopupClassName, "", WS_POPUP | WS_BORDER, x, y, width, height,
                            owner, HMENU(), GetWindowInstance(owner), nullptr);
  if (!popup) return popup;
  // Must come before the window is shown, or the first paint would find no menu to draw.
  Popups()[popup.value] = PopupState{menu, -1};
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  UpdateWindow(popup);
  return popup;
}

void SetPopupHighlight(HWND popup, int item) {
  auto it = Popups().find(popup.value);
  if (it == Popups().end() || it->second.item == item) return;
  it->second.item = item;
  // UpdateWindow paints immediately instead of waiting for the queue, so the highlight keeps up
  // with the pointer.
  InvalidateRect(popup, nullptr, FALSE);
  UpdateWindow(popup);
}

int PopupHighlight(HWND popup) {
  auto it = Popups().find(popup.value);
  return it == Popups().end() ? -1 : it->second.item;
}

HMENU PopupMenuOf(HWND popup) {
  auto it = Popups().find(popup.value);
  return it == Popups().end() ? HMENU() : it->second.menu;
}

}  // namespace win::core
