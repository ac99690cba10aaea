// The end of a completed one-player game: the remark, the report box, the Hall of Fame.
#pragma once

#include "win/types.h"

void FinishOnePlayerGame(win::HWND boardWindow);
// When the session ends while the report box is up, the result it reports has not been offered
// to the Hall of Fame yet: it enters there now, under player 1's name, as OK would have left it.
void KeepResultAwaitingOffer();
// From the end of the game until its result is offered to the Hall of Fame.
bool ResultAwaitingOffer();
