// The score panel: players' rows, PASS, and the game clock.
#pragma once

#include "win/types.h"

win::LRESULT NEWSCOREPROC(win::HWND window, win::UINT message, win::WPARAM wParam,
                          win::LPARAM lParam);
void DrawElapsedTimeBox(win::HDC dc, const win::RECT& box, const win::RECT& clip,
                        int digitsOnly);
win::RECT ElapsedTimeBoxRect();
win::RECT ElapsedDigitRect(int position);

inline constexpr int ClockTimerId = 100;
