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
// The screen changed (a page turned or resized): the arrangement that shows the tiles largest,
// the children placed for it, the window fitted.
void FitToScreen(win::HWND mainWindow);
// The frames around the two children, as the arrangement draws them.
void DrawChildFrames(win::HDC dc);
// Tells the desktop the outer size of the main window with the 8 x 8 board and six players,
// so that a dense display's scale keeps it on the screen. Before the main window exists.
void AnnounceLargestMainWindow(win::HINSTANCE instance);
