// Menus and accelerator tables.
//
// A top-level window whose class names a menu (or that was created with one) shows it as a menu
// bar at the top of its surface. The mouse (press on a title, drag across titles and items,
// release on an item) and the keyboard (Alt or F10 selects the bar, Alt+mnemonic opens a popup,
// arrows, Enter, Esc, mnemonic letters) choose an item, which posts WM_COMMAND (id, 0) to the
// window. While a menu is open it runs its own modal loop: timers and repaints keep flowing,
// input goes to the menu.
#pragma once

#include "win/user.h"

namespace win {

// From the program's menu resources (names without regard to case); 0 when there is none.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
// Destroys the menu and its popups; FALSE for a stale handle.
BOOL DestroyMenu(HMENU menu);
int GetMenuItemCount(HMENU menu);   // -1 for a stale handle
HMENU GetSubMenu(HMENU menu, int position);  // 0 unless the item opens a popup
// The command id of the item; 0xFFFF for a popup or a position outside the menu.
UINT GetMenuItemID(HMENU menu, int position);
// Draws the window's menu bar again.
void DrawMenuBar(HWND window);

// From the program's accelerator resources (names without regard to case); 0 when none.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// A WM_KEYDOWN or WM_SYSKEYDOWN of a table's virtual key with exactly its Shift, Ctrl and Alt
// (or a WM_CHAR of a table's character) becomes WM_COMMAND (id, MAKELPARAM(0, 1)) sent to
// `window`; returns TRUE then (the message must not be dispatched). Only the program's main
// loop calls it; modal loops never translate accelerators.
int TranslateAccelerator(HWND window, HACCEL accelerators, MSG* msg);

}  // namespace win
