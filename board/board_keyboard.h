// Play by keyboard: a cursor over the board's cells that the arrows move and Space or Enter
// picks, as a click on that cell would; P presses PASS. The cursor shows only once a board key
// has been pressed, and a click on the board hides it again.
#pragma once

#include "win/user.h"

// The main loop offers every message here after the accelerators: the board's keys, wherever
// the main window has put the keyboard (itself, the board, PASS, nowhere), are handled and
// taken. Modal loops (menus, dialogs, boxes) never offer theirs.
bool TranslateBoardKey(const win::MSG& message);
// A press of the mouse on the board: the cursor goes out of sight.
void HideBoardCursor(win::HWND board);
// The computer's pick: the cursor, when shown, goes to its tile first.
void MoveBoardCursorTo(win::HWND board, int column, int row);
// A new deal: the cursor goes back to the top-left cell.
void ResetBoardCursor();
// Draws the cursor, when shown, over the cells just painted.
void PaintBoardCursor(win::HDC dc);
