// The end of a completed one-player game: the remark, the report box, the Hall of Fame.
#pragma once

#include "win/types.h"

void FinishOnePlayerGame(win::HWND boardWindow);
