// The Preferences dialog "CONCEN".
#pragma once

#include "win/types.h"

win::BOOL SETUPDLGPROC(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                       win::LPARAM lParam);
void DefaultPlayerName(int slot);
