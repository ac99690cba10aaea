// Where the score panel, the board and the PASS button go, and how big the main window is.
// Creating the board measures the tiles; the game it shows is dealt before it (the main
// window's initialisation).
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
// Tells the desktop the outer size of the main window with the 8 x 8 board and six players,
// so that a dense display's scale keeps it on the screen. Before the main window exists.
void AnnounceLargestMainWindow(win::HINSTANCE instance);
