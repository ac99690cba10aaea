// Drawing menus in the Windows 3.1 look: a white bar with black titles and a black line under
// it, white popups with a black border, the highlighted title or item in the highlight colours,
// separators as thin lines, shortcuts right-aligned, an arrow for a popup item.
#pragma once

#include "win/gdi.h"

namespace win::core {

// `band`: the whole band, its last row the line, in the context's coordinates.
void PaintMenuBarBand(HDC dc, HMENU bar, const RECT& band, int highlighted);
// The popup's client area.
void PaintPopupItems(HDC dc, HMENU menu, int highlighted);

}  // namespace win::core
