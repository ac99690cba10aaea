// The whole number of display pixels per logical pixel, chosen as desktop programs choose it:
// BEMAZE_SCALE if set (the player's word, taken as it is), else GDK_SCALE, else the desktop's
// Xft.dpi, else the monitor's physical density; never a fraction nor more than 8, and, unless
// forced, no more than lets the largest window fit the work area. The backend tells what it
// knows of the display and does the scaling.
#pragma once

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
// Tests: nothing told, nothing chosen; the next need chooses again.
void ResetDisplayScale();

}  // namespace win::core
