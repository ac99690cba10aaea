// Painting the score panel from the game: header, players' rows and the elapsed-time box.
#pragma once

#include "win/types.h"

void PaintScorePanel(win::HWND panel);

// What a player's name cell shows in place of the name while something is to be said of the
// seat (a room's seat whose player is away: the seconds the seat is held); false: the name.
// Handed down by the room client; none while the game is this screen's own.
using SeatNoteSource = bool (*)(int player, char* text, int size);
void SetSeatNotes(SeatNoteSource source);

// A count shown in two digit places: above 99 it shows 99 (the count itself is kept).
int ShownCount(int count);

// The digit of the clock at position 0 (hundreds), 1 (tens) or 2 (units).
int ClockDigitOf(int seconds, int position);
