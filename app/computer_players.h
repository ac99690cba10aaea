// The Computer Players dialog "COMPUTER": which players the computer plays, and how well it
// remembers.
#pragma once

#include "win/types.h"

// The dialog's result: DealsAgain when OK changed who plays, which wants a new game.
inline constexpr int KeepsTheGame = 0;
inline constexpr int DealsAgain = 1;

win::BOOL COMPUTERDLGPROC(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                          win::LPARAM lParam);
