// The open menu's modal loop. The window takes the capture, so every mouse message comes here
// with its screen point, and every key goes to the menu; timers, repaints and posted messages
// are dispatched as in any modal loop.
#include "user/menus/menu_tracking.h"

#include <algorithm>

#include "user/menus/menu_layout.h"
#include "user/menus/menu_popup.h"
#include "user/windows/modal_loop.h"
#include "user/windows/window_system.h"

namespace win::core {
namespace {

// One open popup. Its rectangle includes the one-pixel border, so client coordinates are offset by
// 1 from its corner.
struct Level {
  HMENU menu;
  HWND window;
  RECT rect{};  // the popup's outer rectangle on the screen
};

// State of one run of the menu. Each level after the first was opened from an item of the level
// before it, so levels are added and removed only at the back. The title stays selected while no
// popup is open.
struct Tracker {
  HWND owner;
  HMENU bar;
  int title = -1;
  std::vector<Level> levels;  // the open popups: the title's, then its cascades
  bool pressSeen = false;     // a button went down during this menu
  bool buttonDown = false;
  // Set by a press that dismisses the menu; the loop still runs until the button comes up, so the
  // menu takes that release too.
  bool closeOnRelease = false;
  // Alt went down during this menu and no other key followed. Only then does its release close the
  // menu, so letting go of the Alt that opened it with a letter does not.
  bool altPressed = false;
  bool done = false;
  // Kept apart from the command because an id of 0 can be chosen too.
  bool chosen = false;
  UINT command = 0;
};

enum class HitKind { None, Title, Item };
// The level counts only for an Item hit. An Item with index -1 is a point inside a popup but on
// its border or a separator, which is not the same as being outside the menu.
struct Hit {
  HitKind kind = HitKind::None;
  std::size_t level = 0;
  int index = -1;
};

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT BandOnScreen(HWND owner) {
  POINT origin{};
  ClientToScreen(owner, &origin);
  RECT client{};
  GetClientRect(owner, &client);
  // The band lies directly above the client area: with the client's top at 100 and a band of 19,
  // it spans 81 to 100.
  return {origin.x, origin.y - MenuBarBand(), origin.x + client.right, origin.y};
}

// The title's rectangle on the screen, down to the band's line, which its popup covers.
RECT TitleOnScreen(const Tracker& t, int title) {
  RECT band = BandOnScreen(t.owner);
  std::vector<RECT> titles = BarTitleRects(t.bar);
  if (title < 0 || title >= static_cast<int>(titles.size())) return band;
  const RECT& r = titles[static_cast<std::size_t>(title)];
  return {band.left + r.left, band.top, band.left + r.right, band.bottom - 1};
}

// Gives nullptr for index -1, so hit results and an absent highlight can be passed in unchecked.
const MenuItem* ItemOf(HMENU menu, int index) {
  Menu* m = FindMenuObject(menu);
  if (m == nullptr || index < 0 || index >= static_cast<int>(m->items.size())) return nullptr;
  return &m->items[static_cast<std::size_t>(index)];
}

// Destroys the deepest popup first. Level 0 closes everything; level + 1 keeps that level and
// drops its cascades.
void CloseFrom(Tracker& t, std::size_t level) {
  while (t.levels.size() > level) {
    DestroyWindow(t.levels.back().window);
    t.levels.pop_back();
  }
}

void Highlight(Tracker& t, std::size_t level, int item) {
  // The level may be absent when its popup window could not be created.
  if (level < t.levels.size()) SetPopupHighlight(t.levels[level].window, item);
}

void Open(Tracker& t, HMENU menu, const RECT& from, const RECT& parent, bool cascade) {
  HWND window = OpenMenuPopup(t.owner, menu, from, parent, cascade);
  if (!window) return;
  RECT rect{};
  // Read back from the window, since the popup may have been placed on the other side to stay on
  // the screen.
  GetWindowRect(window, &rect);
  t.levels.push_back({menu, window, rect});
}

int FirstSelectable(HMENU menu) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i)
    if (Selectable(menu, i)) return i;
  return -1;
}

// Only records the choice; TrackMenuBar posts it once the popups are gone.
void Choose(Tracker& t, UINT command) {
  t.chosen = true;
  t.command = command;
  t.done = true;
}

int LastSelectable(HMENU menu) {
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
    if (Selectable(menu, i)) return i;
  return -1;
}

enum class Select { None, First, Last };

// Moves the selection to a title, closing whatever was open. A title without a popup is only
// highlighted, even when opening is asked for.
void SelectTitle(Tracker& t, int title, bool open, Select select) {
  CloseFrom(t, 0);
  t.title = title;
  SetMenuBarHighlight(t.owner, title);
  const MenuItem* item = ItemOf(t.bar, title);
  if (!open || item == nullptr || !item->popup) return;
  Open(t, item->popup, TitleOnScreen(t, title), {}, false);
  if (select != Select::None)
    Highlight(t, 0, select == Select::First ? FirstSelectable(item->popup) : LastSelectable(item->popup));
}

// Opens the cascade of the item (unless it is open already).
void OpenCascade(Tracker& t, std::size_t level, int index, bool selectFirst) {
  const MenuItem* item = ItemOf(t.levels[level].menu, index);
  if (item == nullptr || !item->popup) return;
  // Done before the early return, so that coming back from the cascade to its parent item
  // highlights that item again.
  Highlight(t, level, index);
  // Without this, each mouse move over the item would destroy and reopen its cascade.
  if (t.levels.size() > level + 1 && t.levels[level + 1].menu == item->popup) return;
  CloseFrom(t, level + 1);
  PopupMetrics metrics = LayOutPopup(t.levels[level].menu);
  const RECT& parent = t.levels[level].rect;
  const RECT& r = metrics.items[static_cast<std::size_t>(index)];
  // The item's client rectangle moved to the screen; the 1 is the parent's border. With the
  // parent's top at 100, an item at 36 starts at 137.
  RECT from{parent.left + 1 + r.left, parent.top + 1 + r.top, parent.left + 1 + r.right,
            parent.top + 1 + r.bottom};
  Open(t, item->popup, from, parent, true);
  if (selectFirst) Highlight(t, level + 1, FirstSelectable(item->popup));
}

// An item taken by Enter, a mnemonic or a release: a command closes the menu, a popup opens.
void Take(Tracker& t, std::size_t level, int index, bool selectFirst) {
  const MenuItem* item = ItemOf(t.levels[level].menu, index);
  if (item == nullptr || item->separator) return;
  if (item->popup)
    OpenCascade(t, level, index, selectFirst);
  else
    Choose(t, item->id);
}

Hit HitAt(const Tracker& t, POINT screen) {
  // Deepest popup first, because a cascade may cover part of its parent. The test decrements
  // before the body, so three levels are visited as 2, 1, 0 without the unsigned index wrapping.
  for (std::size_t level = t.levels.size(); level-- > 0;) {
    const RECT& r = t.levels[level].rect;
    if (Inside(r, screen))
      return {HitKind::Item, level,
              PopupItemAt(t.levels[level].menu, {screen.x - r.left - 1, screen.y - r.top - 1})};
  }
  RECT band = BandOnScreen(t.owner);
  if (Inside(band, screen))
    return {HitKind::Title, 0, BarTitleAt(t.bar, {screen.x - band.left, screen.y - band.top})};
  return {};
}

// Follows the pointer. A popup item opens its cascade and a command closes deeper levels. On a
// separator or border, the highlight is cleared only in the deepest popup; in a parent nothing
// changes, so crossing its edge does not close the cascade.
void Hover(Tracker& t, const Hit& hit) {
  switch (hit.kind) {
    case HitKind::Item: {
      const MenuItem* item = ItemOf(t.levels[hit.level].menu, hit.index);
      if (item != nullptr && item->popup) {
        OpenCascade(t, hit.level, hit.index, false);
      } else if (hit.index >= 0 || t.levels.size() == hit.level + 1) {
        CloseFrom(t, hit.level + 1);
        Highlight(t, hit.level, hit.index);
      }
      return;
    }
    case HitKind::Title:
      if (hit.index < 0) return;
      if (hit.index != t.title) {
        // With no popup open and no button held, as after Alt, only the highlight moves along the
        // bar.
        SelectTitle(t, hit.index, !t.levels.empty() || t.buttonDown, Select::None);
      } else if (!t.levels.empty()) {
        CloseFrom(t, 1);
        Highlight(t, 0, -1);
      }
      return;
    case HitKind::None:
      // Leaving the menu clears the deepest highlight but keeps the popups open.
      if (!t.levels.empty()) Highlight(t, t.levels.size() - 1, -1);
      return;
  }
}

// A press on an item acts like hovering; the command is chosen only on release.
void Press(Tracker& t, const Hit& hit) {
  t.pressSeen = t.buttonDown = true;
  if (hit.kind == HitKind::Item) {
    Hover(t, hit);
  } else if (hit.kind == HitKind::Title && hit.index >= 0 &&
             !(hit.index == t.title && !t.levels.empty())) {
    SelectTitle(t, hit.index, true, Select::None);
  } else {  // outside the menu, or its open title again: it closes when the button comes up
    CloseFrom(t, 0);
    SetMenuBarHighlight(t.owner, -1);
    t.closeOnRelease = true;
  }
}

// A release on a title matches no branch, so a plain click leaves its popup open. Releasing on a
// separator or a popup item keeps the menu open as well.
void Release(Tracker& t, const Hit& hit) {
  t.buttonDown = false;
  if (t.closeOnRelease) {
    t.done = true;
  } else if (hit.kind == HitKind::Item) {
    const MenuItem* item = ItemOf(t.levels[hit.level].menu, hit.index);
    if (item != nullptr && !item->popup && !item->separator) Choose(t, item->id);
  } else if (hit.kind == HitKind::None && t.pressSeen) {
    t.done = true;
  }
}

// Needs an open popup: with no levels the index would wrap.
void MoveHighlight(Tracker& t, int step) {
  std::size_t level = t.levels.size() - 1;
  HMENU menu = t.levels[level].menu;
  int count = GetMenuItemCount(menu);
  int from = PopupHighlight(t.levels[level].window);
  // Starts just outside the list, so the first step lands on item 0 going down or on the last
  // going up.
  if (from < 0) from = step > 0 ? -1 : count;
  for (int k = 1; k <= count; ++k) {
    // The remainder of a negative number is negative, hence the added count: of 5 items, up from 0
    // gives (-1 % 5 + 5) % 5 = 4. An empty menu never enters the loop.
    int i = ((from + step * k) % count + count) % count;
    if (Selectable(menu, i)) {
      Highlight(t, level, i);
      return;
    }
  }
}

// Searches the titles while nothing is open, otherwise only the deepest popup. An unmatched
// character beeps and leaves the menu as it is.
void Mnemonic(Tracker& t, unsigned char c) {
  if (t.levels.empty()) {
    int title = ItemWithMnemonic(t.bar, c);
    if (title < 0) {
      MessageBeep(0);
      return;
    }
    const MenuItem* item = ItemOf(t.bar, title);
    if (item->popup)
      SelectTitle(t, title, true, Select::First);
    else
      Choose(t, item->id);
    return;
  }
  std::size_t level = t.levels.size() - 1;
  int index = ItemWithMnemonic(t.levels[level].menu, c);
  if (index < 0)
    MessageBeep(0);
  else
    Take(t, level, index, true);
}

// At least 1, because Key divides by it.
int TitleCount(const Tracker& t) { return std::max(GetMenuItemCount(t.bar), 1); }

void Key(Tracker& t, WPARAM key, bool repeat) {
  if (key == VK_MENU) {
    if (!repeat) t.altPressed = true;
    return;
  }
  t.altPressed = false;
  const bool open = !t.levels.empty();
  const int titles = TitleCount(t);
  switch (key) {
    case VK_F10: t.done = true; return;
    case VK_ESCAPE:
      // Closes one level per press; the menu ends only when no popup is left.
      if (open)
        CloseFrom(t, t.levels.size() - 1);
      else
        t.done = true;
      return;
    case VK_LEFT:
      if (t.levels.size() > 1)
        CloseFrom(t, t.levels.size() - 1);
      else
        SelectTitle(t, (t.title + titles - 1) % titles, open, Select::First);
      return;
    case VK_RIGHT:
      if (open) {
        std::size_t level = t.levels.size() - 1;
        const MenuItem* item = ItemOf(t.levels[level].menu, PopupHighlight(t.levels[level].window));
        if (item != nullptr && item->popup) {
          OpenCascade(t, level, PopupHighlight(t.levels[level].window), true);
          return;
        }
      }
      // Reached from within a cascade too, when its highlighted item has no popup; SelectTitle
      // then closes all levels.
      SelectTitle(t, (t.title + 1) % titles, open, Select::First);
      return;
    case VK_UP:
    case VK_DOWN:
      if (open)
        MoveHighlight(t, key == VK_DOWN ? 1 : -1);
      else
        SelectTitle(t, t.title, true, key == VK_DOWN ? Select::First : Select::Last);
      return;
    case VK_RETURN:
      if (open) {
        std::size_t level = t.levels.size() - 1;
        // With nothing highlighted the index is -1 and Take does nothing.
        Take(t, level, PopupHighlight(t.levels[level].window), true);
      } else if (const MenuItem* item = ItemOf(t.bar, t.title); item && !item->popup) {
        Choose(t, item->id);
      } else {
        SelectTitle(t, t.title, true, Select::First);
      }
      return;
    default:
      // The key codes of letters and digits equal their upper-case ASCII characters, so they serve
      // as mnemonics directly.
      if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        Mnemonic(t, static_cast<unsigned char>(key));
      return;
  }
}

bool Handle(Tracker& t, const MSG& msg) {
  switch (msg.message) {
    case WM_MOUSEMOVE: Hover(t, HitAt(t, msg.pt)); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: Press(t, HitAt(t, msg.pt)); return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: Release(t, HitAt(t, msg.pt)); return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Bit 30 is set when the key was already down, so an Alt held since before the menu opened
      // does not count as a new press.
      Key(t, msg.wParam, (static_cast<std::uint32_t>(msg.lParam) & (1u << 30)) != 0);
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (msg.wParam == VK_MENU && t.altPressed) t.done = true;
      return true;
    case WM_CHAR:
    // Taken without effect, since the key-down has already served as the mnemonic.
    case WM_SYSCHAR: return true;
    default: return false;
  }
}

bool OneOfOurs(const Tracker& t, HWND window) {
  if (window == t.owner) return true;
  for (const Level& level : t.levels)
    if (level.window == window) return true;
  return false;
}

// The menu closes when its window goes, loses the activation or the capture.
bool Over(const Tracker& t) {
  return t.done || !IsWindow(t.owner) || !OneOfOurs(t, GetActiveWindow()) ||
         GetCapture() != t.owner;
}

}  // namespace

void TrackMenuBar(HWND window, int title, MenuStart start) {
  Tracker t;
  t.owner = window;
  t.bar = GetMenu(window);
  if (FindMenuObject(t.bar) == nullptr || GetMenuItemCount(t.bar) == 0) return;
  // Activation and capture must be in place before the loop, because Over ends the menu when
  // either is lost.
  if (GetActiveWindow() != window) SetActiveWindow(window);
  SetCapture(window);
  // The opening press was taken before this loop began, so its state is set here as Press would
  // have set it.
  t.pressSeen = t.buttonDown = start == MenuStart::Mouse;
  SelectTitle(t, title, start != MenuStart::Bar,
              start == MenuStart::OpenByKey ? Select::First : Select::None);
  if (start == MenuStart::OpenByKey)
    if (const MenuItem* item = ItemOf(t.bar, title); item && !item->popup) Choose(t, item->id);
  RunModalLoop([&] { return Over(t); }, [&](MSG& msg) { return Handle(t, msg); });
  CloseFrom(t, 0);
  // Messages dispatched by the loop may have destroyed the window; its popups are closed by now
  // and nothing else may touch it.
  if (!IsWindow(window)) return;
  SetMenuBarHighlight(window, -1);
  // Leaves the capture alone if another window has taken it.
  if (GetCapture() == window) ReleaseCapture();
  if (t.chosen) PostMessage(window, WM_COMMAND, static_cast<WPARAM>(t.command), 0);
}

}  // namespace win::core
