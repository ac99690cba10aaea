// An open menu: the modal loop that follows the mouse and the keys through the menu bar and its
// popups until an item is chosen or the menu is closed. Internal to user/.
#pragma once

#include "win/menu.h"

namespace win::core {

enum class MenuStart {
  Mouse,         // a press on a title: its popup opens, the button is held
  Bar,           // Alt or F10: the first title is selected, nothing open
  OpenByKey,     // Alt+mnemonic: the title's popup opens with its first item selected
};

// Runs the menu of `window` from the title given; a chosen item posts WM_COMMAND (id, 0) to
// the window after the menu has closed.
void TrackMenuBar(HWND window, int title, MenuStart start);

// The title the window's bar shows highlighted (-1: none).
int MenuBarHighlight(HWND window);
void SetMenuBarHighlight(HWND window, int title);

}  // namespace win::core
