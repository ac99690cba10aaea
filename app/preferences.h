// The Preferences dialog "CONCEN": board size, number of players, sound and the six names.
#pragma once

#include "win/types.h"

win::BOOL SETUPDLGPROC(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                       win::LPARAM lParam);
// "Player1" to "Player6" into playerNames[slot], slot 0 to 5.
void DefaultPlayerName(int slot);
