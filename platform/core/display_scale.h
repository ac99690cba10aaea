// The whole number of display pixels per logical pixel, chosen as desktop programs choose it:
// BEMAZE_SCALE if set (the player's word, taken as it is), else GDK_SCALE, else the desktop's
// Xft.dpi, else the monitor's physical density; never a fraction nor more than 8, and, unless
// forced, no more than lets the largest window fit the work area. A page (a display that fits
// its main window) instead shows the main window as large as its room allows, and chooses again
// whenever the main window's size or the room changes. The backend tells what it knows of the
// display and does the scaling.
#pragma once

#include "backend/backend.h"

namespace win::core {

// The outer size of the largest window the program will show, told before its first window
// (SetLargestWindowSize): the scale keeps it within the work area.
void NoteLargestWindow(int width, int height);
void LargestWindow(int& width, int& height);  // 0 x 0 until told

// Chooses the scale from the environment and the desktop the first time it is needed, and
// tells the backend: called before the first surface is made and by ScreenSize.
void EnsureDisplayScale();
// The screen in logical pixels, at the scale chosen.
void ScreenSize(int& width, int& height);

// The main window is the first window without an owner; a page's scale follows the size of
// its surface. NoteSurfaceSize is true when the main window changed size on a page (the windows
// the system placed then go to the middle again); TakeDisplayChange when the scale changed.
void NoteMainSurface(backend::SurfaceId surface);
backend::SurfaceId MainSurface();  // 0 until the first window without an owner
bool NoteSurfaceSize(backend::SurfaceId surface, int width, int height);
bool TakeDisplayChange();
// How big one logical pixel would look if the main window's surface were width x height,
// in hundredths of the display's reference pixel (1/96 inch; a CSS pixel on a page), for a
// program that chooses between layouts: where not even one display pixel per pixel lets the
// whole window be seen, the fraction that would. On a desktop the scale stays and so does the
// answer.
int PixelSizeFor(int width, int height);

// Tests: nothing told, nothing chosen; the next need chooses again.
void ResetDisplayScale();

}  // namespace win::core
