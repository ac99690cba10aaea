// Where a menu's parts lie: the titles in the menu bar band and the items of a popup, in the
// Windows 3.1 metrics of our system font. Internal to user/.
#pragma once

#include <vector>

#include "user/menus/menu_data.h"

namespace win::core {

// The titles, in band coordinates (the band's line under them excluded).
std::vector<RECT> BarTitleRects(HMENU bar);
// -1 when the point lies on no title.
int BarTitleAt(HMENU bar, POINT bandPoint);

struct PopupMetrics {
  int width = 0, height = 0;  // the client area (the popup's border lies outside it)
  std::vector<RECT> items;    // client coordinates
  int labelLeft = 0;
  int shortcutRight = 0;
};
PopupMetrics LayOutPopup(HMENU menu);
// -1 on a separator or outside the items.
int PopupItemAt(HMENU menu, POINT client);

// The mnemonic's item (or title): the first whose "&x" is c (case ignored), -1 for none.
int ItemWithMnemonic(HMENU menu, unsigned char c);
// Items that can be highlighted: all but separators.
bool Selectable(HMENU menu, int index);

}  // namespace win::core
