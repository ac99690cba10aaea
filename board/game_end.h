// The end of a completed one-player game: the remark, the report box, the Hall of Fame.
#pragma once

#include "win/types.h"

// The last pair of a one-player game has just been found (before its tile turns): from here
// until FinishOnePlayerGame offers the result, it awaits its offer.
void NoteOnePlayerGameWon();
// Offers the result noted by NoteOnePlayerGameWon, unless a session end has kept it meanwhile.
void FinishOnePlayerGame(win::HWND boardWindow);
// When the session ends while a result awaits its offer (during the last flip, the report box),
// it enters the Hall of Fame now, under player 1's name, as OK would have left it.
void KeepResultAwaitingOffer();
// From the end of the game until its result is offered to the Hall of Fame.
bool ResultAwaitingOffer();
