// Where the score panel, the board and the PASS button go, and how big the main window is.
#pragma once

#include <cstdint>

#include "win/types.h"

std::int16_t BoardSideLength();
std::int16_t ContentHeight();

void CreateBoardWindow(win::HWND mainWindow);
void CreateScorePanel(win::HWND mainWindow);
void PlaceScorePanel();
void PlaceBoard(bool computeOnly);
void LayoutMainWindow(win::HWND mainWindow, bool onlyWhenTooSmall);
