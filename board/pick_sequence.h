// What a pick on the board sets going: the flips, PASS, the notes, the pause and the score
// panel's cells.
#pragma once

#include <string>

#include "engine/game_state.h"
#include "win/types.h"

// The release of the left button on the cell where it was pressed.
void PlayPick(win::HWND boardWindow, int column, int row);

// The tile a cell shows face up: its face's picture, the player's own where the deal gave it
// one (the second cell of a pair of two pictures showing the second); none for an id beyond
// the pictures.
win::HBITMAP CellFaceBitmap(int column, int row);
// The name of what that tile shows: the picture's file name without its extension ("cat.1"), or
// the game's own face's name; what a reader of the board (later, a voice) names it by.
std::string CellFaceName(int column, int row);

// The sequence of a PASS (the first tile turns back, the turn goes on), which a person's PASS
// (PassTurn) and a room's pass play.
void PlayPass();
