// The computer players' keys of "Bemaze.ini": "Computer1" to "Computer6" (0 or 1) and
// "ComputerMemory" (0 Forgetful, 1 Good, 2 Perfect). Unlike the nine keys every save writes, one
// of these is written only when this run changed its value, so a player who never uses them
// keeps the file without them, and one cleared again is written back.
#pragma once

#include <vector>

#include "app/settings.h"
#include "engine/computer_player.h"

// Into computerSettings; a missing key or any value but those above gives the default.
void ReadComputerSettings(const char* section, const char* fileName);

// The keys with the values the settings give them, after the others.
void AddComputerSettingsEntries(const ComputerSettings& settings,
                                std::vector<SettingsEntry>& entries);
