// The "ONLINE" dialog: host a room (its board and seats, as Preferences and Computer Players
// choose them), or join or watch one by its code; then the code, the links and who has come,
// and the host's Start.
#pragma once

#include "win/types.h"

win::BOOL ONLINEDLGPROC(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
