// The board: paints the cells, turns clicks into picks, and PASS.
#pragma once

#include "win/types.h"
#include "win/user.h"

// Sent to the board when a sequence that began outside its window procedure has ended (a pick
// by keyboard, a pass, a deal), so that the board arms the computer's next move in the one
// place where it does so after its own picks.
inline constexpr win::UINT WM_SEQUENCEENDED = win::WM_USER + 0x100;
// Posted to the board behind the input that was made while the computer turned its tiles:
// until it comes, people's presses and board keys belong to the computer's time.
inline constexpr win::UINT WM_COMPUTERSINPUTEND = win::WM_USER + 0x101;

win::LRESULT BOARDHANDLER(win::HWND window, win::UINT message, win::WPARAM wParam,
                          win::LPARAM lParam);
void PaintBoard(win::HDC dc);
// A person's PASS (in a room, the room is asked).
void PassTurn();

// While the computer plays, and until the input made meanwhile has gone by, a person's press,
// board key or PASS does nothing.
bool PeoplesInputIgnored();
