// The preferences in "Bemaze.ini": read once at start, written at close when they changed.
#pragma once

// Board size, player count, sound and the six names into gameState, and the computer players
// (computer_settings.h); missing or odd values give the defaults.
void ReadSettings();

// Writes all of them, the six names whatever the player count. A write that fails is shown to
// the player (the file keeps what it held); returns whether everything was written.
bool WriteSettings();
