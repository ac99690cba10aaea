// The computer players' keys of "Bemaze.ini": "Computer1" to "Computer6" (0 or 1) and
// "ComputerMemory" (0 Forgetful, 1 Good, 2 Perfect). A key is written only when its value
// differs from the default (nobody, Good) or the file already held it, so a player who never
// uses them keeps the file as it was.
#pragma once

#include "win/kernel.h"

inline constexpr int ComputerSettingsKeyCount = 6 + 1;

// Into computerSettings; a missing key or any value but those above gives the default.
void ReadComputerSettings(const char* section, const char* fileName);

// Fills entries (room for ComputerSettingsKeyCount) with the keys to write; returns how many.
int ComputerSettingsEntries(win::PROFILEENTRY* entries);
