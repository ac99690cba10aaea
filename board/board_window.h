// The board: paints the cells, turns clicks into picks, and PASS.
#pragma once

#include "win/types.h"

win::LRESULT BOARDHANDLER(win::HWND window, win::UINT message, win::WPARAM wParam,
                          win::LPARAM lParam);
void PaintBoard(win::HDC dc);
void PassTurn();
