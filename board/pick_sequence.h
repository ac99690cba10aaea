// What a pick on the board sets going: the flips, PASS, the notes, the pause and the score
// panel's cells.
#pragma once

#include "engine/game_state.h"
#include "win/types.h"

// The release of the left button on the cell where it was pressed.
void PlayPick(win::HWND boardWindow, int column, int row);

// The picture of a face, none for an id beyond the pictures.
win::HBITMAP FaceBitmap(FaceId face);

// The sequence of a PASS (the first tile turns back, the turn goes on), which a person's PASS
// (PassTurn) and a room's pass play.
void PlayPass();
