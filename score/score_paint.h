// Painting the score panel from the game: header, players' rows and the elapsed-time box.
#pragma once

#include "win/types.h"

void PaintScorePanel(win::HWND panel);

// A count shown in two digit places: above 99 it shows 99 (the count itself is kept).
int ShownCount(int count);

// The digit of the clock at position 0 (hundreds), 1 (tens) or 2 (units).
int ClockDigitOf(int seconds, int position);
