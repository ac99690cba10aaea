// LoadMenu and the menu objects.
#include "user/menus/menu_data.h"

#include <map>

#include "core/resources.h"

namespace win::core {
namespace {

// Owns every menu object, bars and popups alike, by handle. A std::map keeps its elements in place
// as others come and go, so a Menu* stays valid until that very menu is erased.
struct MenuTable {
  std::map<std::uint16_t, Menu> menus;
  std::uint16_t last = 0;
};

MenuTable& Table() {
  static MenuTable table;
  return table;
}

// Handles count upwards from the last one given, so a freed value isn't reused until the count
// wraps: after 0xFFFF comes 0, which is skipped, then 1 if it is free. The size limit guarantees a
// free value, without which the loop would not end.
HMENU NewMenu() {
  MenuTable& t = Table();
  if (t.menus.size() >= 0xFFF0) return HMENU();
  do {
    t.last = static_cast<std::uint16_t>(t.last + 1);
  } while (t.last == 0 || t.menus.count(t.last) != 0);
  t.menus[t.last] = Menu{};
  return HMENU(t.last);
}

// Builds the menu from the resource's flat list; a list that closes more popups than it opened
// (or fewer) is taken as far as it makes sense.
HMENU Build(const res::MenuResource& resource) {
  HMENU root = NewMenu();
  if (!root) return root;
  // A stack of the menus being filled; entries go to the last one. For PopupBegin, Item, PopupEnd,
  // Item, the first item lands in the popup and the second in the root.
  std::vector<HMENU> open{root};
  for (const res::MenuEntry& entry : resource.entries) {
    Menu* current = FindMenuObject(open.back());
    if (current == nullptr) break;
    std::string text = entry.text != nullptr ? entry.text : "";
    switch (entry.kind) {
      case res::MenuEntryKind::PopupBegin: {
        HMENU popup = NewMenu();
        current = FindMenuObject(open.back());  // the table may have grown
        // When handles run out, the menu built so far is returned rather than nothing.
        if (!popup || current == nullptr) return root;
        current->items.push_back({text, 0, false, popup});
        open.push_back(popup);
        break;
      }
      case res::MenuEntryKind::Item: current->items.push_back({text, entry.id, false, HMENU()}); break;
      case res::MenuEntryKind::Separator: current->items.push_back({"", 0, true, HMENU()}); break;
      case res::MenuEntryKind::PopupEnd:
        // The root stays on the stack, so surplus PopupEnd entries are ignored and open.back()
        // remains valid.
        if (open.size() > 1) open.pop_back();
        break;
    }
  }
  return root;
}

}  // namespace

Menu* FindMenuObject(HMENU menu) {
  if (!menu) return nullptr;
  auto it = Table().menus.find(menu.value);
  return it == Table().menus.end() ? nullptr : &it->second;
}

// "&Open\tCtrl+O" gives "&Open". Without a tab, find returns npos and substr takes the whole text.
std::string ItemLabel(const MenuItem& item) { return item.text.substr(0, item.text.find('\t')); }

std::string ItemShortcut(const MenuItem& item) {
  std::size_t tab = item.text.find('\t');
  return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

}  // namespace win::core

namespace win {
using namespace core;

// Each call builds a new set of objects, so two loads of one resource share nothing and need a
// DestroyMenu each.
HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  const res::MenuResource* resource = FindMenu(name);
  return resource != nullptr ? Build(*resource) : HMENU();
}

BOOL DestroyMenu(HMENU menu) {
  Menu* m = FindMenuObject(menu);
  if (m == nullptr) return FALSE;
  // The popup handles are copied out first because erasing the menu frees its item list. Erasing
  // before the recursion also ends it should a menu be reachable from itself: the second visit
  // finds nothing.
  std::vector<HMENU> popups;
  for (const MenuItem& item : m->items)
    if (item.popup) popups.push_back(item.popup);
  Table().menus.erase(menu.value);
  for (HMENU popup : popups) DestroyMenu(popup);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = FindMenuObject(menu);
  // -1 tells an unknown handle from an empty menu, which gives 0.
  return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = FindMenuObject(menu);
  if (m == nullptr || position < 0 || position >= static_cast<int>(m->items.size())) return HMENU();
  return m->items[static_cast<std::size_t>(position)].popup;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = FindMenuObject(menu);
  if (m == nullptr || position < 0 || position >= static_cast<int>(m->items.size())) return 0xFFFF;
  const MenuItem& item = m->items[static_cast<std::size_t>(position)];
  // A popup has no command id and answers 0xFFFF, as a bad position does; a separator answers its
  // stored id, 0.
  return item.popup ? 0xFFFF : item.id;
}

}  // namespace win
