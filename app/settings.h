// The preferences in "Bemaze.ini": read once at start, written at close when they changed.
#pragma once

// Board size, player count, sound and the six names into gameState; missing or odd values
// give the defaults.
void ReadSettings();

// Writes those whose value differs from what ReadSettings found (the six names whatever the
// player count), into the file as it is now: other keys, another running copy's changes among
// them, stay as they are. A write that fails is shown to the player (the file keeps what it
// held); returns whether everything was written. Needs no dialog.
bool WriteSettings();
