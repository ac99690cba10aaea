/*
 * Paints the bar's band and a popup's contents into a context the caller supplies, taking
 * positions from the layout functions and keeping no state. The lit item is passed in as an index,
 * with -1 for none. Both painters fill their background before drawing text, so they can be run
 * over an older picture to move the highlight.
 */
#include "user/menus/menu_paint.h"

#include "user/controls/control_look.h"
#include "user/menus/menu_layout.h"

namespace win::core {
namespace {

constexpr int kArrowWidth = 4;

// The rectangle is taken by value because DrawText wants a pointer to one it may change.
void Label(HDC dc, const std::string& text, RECT r, UINT format) {
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
}

// A small solid triangle pointing right, centred on the item's height.
void Arrow(HDC dc, const RECT& item, COLORREF colour) {
  // Four one-pixel columns, 8, 6, 4 and 2 pixels high from left to right, each centred on middle;
  // the first is 10 pixels in from the item's right edge.
  int x = item.right - 10, middle = (item.top + item.bottom) / 2;
  for (int i = 0; i < kArrowWidth; ++i)
    FillSolid(dc, {x + i, middle - (kArrowWidth - 1 - i) - 1, x + i + 1, middle + (kArrowWidth - i)},
              colour);
}

}  // namespace

void PaintMenuBarBand(HDC dc, HMENU bar, const RECT& band, int highlighted) {
  // The white stops one row short of the bottom, which the next call fills with the line. Both are
  // drawn even when there is no menu.
  FillSolid(dc, {band.left, band.top, band.right, band.bottom - 1}, kWindowColour);
  FillSolid(dc, {band.left, band.bottom - 1, band.right, band.bottom}, kFrameColour);
  Menu* m = FindMenuObject(bar);
  if (m == nullptr) return;
  std::vector<RECT> titles = BarTitleRects(bar);
  // The text must leave its background alone, or it would paint boxes over the highlight.
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    RECT r{band.left + titles[i].left, band.top + titles[i].top, band.left + titles[i].right,
           band.top + titles[i].bottom};
    bool lit = static_cast<int>(i) == highlighted;
    if (lit) FillSolid(dc, r, kHighlightColour);
    SetTextColor(dc, lit ? kHighlightTextColour : kTextColour);
    Label(dc, ItemLabel(m->items[i]), r, DT_CENTER);
  }
}

void PaintPopupItems(HDC dc, HMENU menu, int highlighted) {
  Menu* m = FindMenuObject(menu);
  if (m == nullptr) return;
  PopupMetrics metrics = LayOutPopup(menu);
  // This fill is the popup's only erasing, as its window procedure answers WM_ERASEBKGND without
  // drawing.
  FillSolid(dc, {0, 0, metrics.width, metrics.height}, kWindowColour);
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& item = m->items[i];
    const RECT& r = metrics.items[i];
    if (item.separator) {
      int y = (r.top + r.bottom) / 2;
      FillSolid(dc, {r.left, y, r.right, y + 1}, kFrameColour);
      continue;
    }
    bool lit = static_cast<int>(i) == highlighted;
    if (lit) FillSolid(dc, r, kHighlightColour);
    COLORREF colour = lit ? kHighlightTextColour : kTextColour;
    SetTextColor(dc, colour);
    Label(dc, ItemLabel(item), {metrics.labelLeft, r.top, r.right, r.bottom}, DT_LEFT);
    // A shortcut is drawn with DT_NOPREFIX, so an "&" in it shows as itself, matching the layout,
    // which measures shortcuts unstripped.
    std::string shortcut = ItemShortcut(item);
    if (!shortcut.empty())
      Label(dc, shortcut, {metrics.labelLeft, r.top, metrics.shortcutRight, r.bottom},
            DT_RIGHT | DT_NOPREFIX);
    if (item.popup) Arrow(dc, r, colour);
  }
}

}  // namespace win::core
