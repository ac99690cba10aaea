// The computer's turns on the board: after a pause a person can follow, it turns its tile
// through the path a click takes. Its waits are a timer of the board's, so the window stays
// responsive and nothing runs while nobody plays.
#pragma once

#include "win/types.h"

// Called by the board's window procedure when a sequence has ended (a pick, a pass, a deal) and
// when the board is made: any pending move is cancelled, and if a computer player is to move,
// its next tile is due in about 0.8 s (a turn's first) or 0.6 s (its second).
void ScheduleComputerMove(win::HWND board);

// The board's timer: the computer turns its tile, unless a modal box is up, which it waits for.
// True when it played its pick, a sequence that the caller ends.
bool PlayComputerMove(win::HWND board);

inline constexpr win::UINT ComputerMoveTimerId = 1;
