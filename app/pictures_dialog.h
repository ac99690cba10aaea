// The Pictures dialog "PICTURES": the game's own pictures, or those of a folder of the player's.
#pragma once

#include "win/types.h"

// The dialog's result: PicturesChanged when OK changed what the faces show, which wants a new
// deal; PicturesKept otherwise.
inline constexpr int PicturesKept = 0;
inline constexpr int PicturesChanged = 1;

win::BOOL PICTURESDLGPROC(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                          win::LPARAM lParam);
