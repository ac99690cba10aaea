// Menus as objects: a menu is a list of items; an item is a command (its id), a separator or a
// popup (a menu of its own). Internal to user/.
#pragma once

#include <string>
#include <vector>

#include "win/menu.h"

namespace win::core {

struct MenuItem {
  std::string text;  // "&" marks the mnemonic; "\t" separates the shortcut shown at the right
  UINT id = 0;
  bool separator = false;
  HMENU popup;  // 0 unless the item opens a popup
};

struct Menu {
  std::vector<MenuItem> items;
};

Menu* FindMenuObject(HMENU menu);  // nullptr for 0 and stale handles

// The item's text before and after its tab.
std::string ItemLabel(const MenuItem& item);
std::string ItemShortcut(const MenuItem& item);

}  // namespace win::core
