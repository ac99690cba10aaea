// The standard controls' window classes and what the dialog manager asks of them. Internal to
// user/.
#pragma once

#include "win/dialog.h"

namespace win::core {

LRESULT ButtonWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWindowProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

// A click as the mouse makes it: an automatic radio button is checked (the others of its group
// unchecked), an automatic check box toggles, and the parent hears BN_CLICKED.
void ClickButton(HWND button);

// Statics and group boxes let the mouse through to the control below them, as the
// environment's do: the message goes to the next sibling down the z-order under the point, or
// to the parent.
LRESULT PassMouseThrough(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win::core
