// The popup windows of open menus: borderless surfaces of their own (with a one-pixel border
// the window system draws), so they may reach beyond their owner. Internal to user/.
#pragma once

#include "win/menu.h"

namespace win::core {

inline constexpr char kMenuPopupClassName[] = "#32768";

LRESULT MenuPopupWindowProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the menu's popup, without activating it, under the bar title `from` (screen
// coordinates) or, for a cascade, beside the item `from` of its parent popup `parent`; where
// that would leave the screen it opens above the title or to the left of the parent instead.
HWND OpenMenuPopup(HWND owner, HMENU menu, const RECT& from, const RECT& parent, bool cascade);
void SetPopupHighlight(HWND popup, int item);
int PopupHighlight(HWND popup);
HMENU PopupMenuOf(HWND popup);

}  // namespace win::core
