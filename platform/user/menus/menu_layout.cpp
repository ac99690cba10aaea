/*
 * Computes where bar titles and popup items lie, from text widths and fixed paddings. Nothing is
 * cached: each call looks the menu up again, so results follow its current items, and a stale
 * handle gives an empty layout or -1. Hit tests lay the menu out anew and return the index of the
 * rectangle hit, which is also the item's index.
 */
#include "user/menus/menu_layout.h"

#include <algorithm>

#include "user/controls/control_look.h"
#include "user/windows/window_system.h"

namespace win::core {
namespace {

constexpr int kTitlePadding = 7;   // each side of a bar title
constexpr int kSeparatorHeight = 8;
constexpr int kLabelLeft = 16;     // room for a check mark, as the environment keeps
constexpr int kRightRoom = 16;     // room for a popup's arrow
constexpr int kShortcutGap = 24;

// Without the "&"s, as DrawText shows it.
std::string Shown(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the marker and keeps what follows: "&File" gives "File", "A&&B" gives "A&B"; a lone
    // "&" at the end stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace

std::vector<RECT> BarTitleRects(HMENU bar) {
  std::vector<RECT> rects;
  Menu* m = FindMenuObject(bar);
  if (m == nullptr) return rects;
  int x = 0;
  for (const MenuItem& item : m->items) {
    int width = TextWidth(Shown(ItemLabel(item))) + 2 * kTitlePadding;
    rects.push_back({x, 0, x + width, MenuHeight()});
    x += width;
  }
  return rects;
}

int BarTitleAt(HMENU bar, POINT p) {
  std::vector<RECT> rects = BarTitleRects(bar);
  // Tests against the whole band's height, not the title's rectangle, so the line under a title
  // still hits it.
  for (std::size_t i = 0; i < rects.size(); ++i)
    if (p.x >= rects[i].left && p.x < rects[i].right && p.y >= 0 && p.y < MenuBarBand())
      return static_cast<int>(i);
  return -1;
}

PopupMetrics LayOutPopup(HMENU menu) {
  PopupMetrics metrics;
  Menu* m = FindMenuObject(menu);
  if (m == nullptr) return metrics;
  int labels = 0, shortcuts = 0, y = 0;
  for (const MenuItem& item : m->items) {
    labels = std::max(labels, TextWidth(Shown(ItemLabel(item))));
    shortcuts = std::max(shortcuts, TextWidth(ItemShortcut(item)));
    int height = item.separator ? kSeparatorHeight : MenuHeight();
    // The right edge stays 0 until the widest label and shortcut are known; the last loop fills it
    // in.
    metrics.items.push_back({0, y, 0, y + height});
    y += height;
  }
  metrics.labelLeft = kLabelLeft;
  // Labels 60 wide and shortcuts 40 give 16 + 60 + 24 + 40 + 16 = 156, with shortcuts ending at
  // 140; without shortcuts the gap goes too, leaving 92.
  metrics.width = kLabelLeft + labels + (shortcuts > 0 ? kShortcutGap + shortcuts : 0) + kRightRoom;
  metrics.shortcutRight = metrics.width - kRightRoom;
  metrics.height = y;
  for (RECT& r : metrics.items) r.right = metrics.width;
  return metrics;
}

int PopupItemAt(HMENU menu, POINT p) {
  PopupMetrics metrics = LayOutPopup(menu);
  for (std::size_t i = 0; i < metrics.items.size(); ++i) {
    const RECT& r = metrics.items[i];
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
      return Selectable(menu, static_cast<int>(i)) ? static_cast<int>(i) : -1;
  }
  return -1;
}

int ItemWithMnemonic(HMENU menu, unsigned char c) {
  Menu* m = FindMenuObject(menu);
  if (m == nullptr) return -1;
  for (std::size_t i = 0; i < m->items.size(); ++i)
    if (!m->items[i].separator && MnemonicOf(ItemLabel(m->items[i])) == UpperCase(c))
      return static_cast<int>(i);
  return -1;
}

bool Selectable(HMENU menu, int index) {
  Menu* m = FindMenuObject(menu);
  return m != nullptr && index >= 0 && index < static_cast<int>(m->items.size()) &&
         !m->items[static_cast<std::size_t>(index)].separator;
}

}  // namespace win::core
