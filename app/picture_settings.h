// The pictures' keys of "Bemaze.ini": "Pictures" (0 the game's own, 1 the player's) and
// "PictureFolder" (the folder's path). As with the computer players' keys, one is written only
// when this run changed it: a player who never chooses pictures keeps the file without them.
#pragma once

#include <vector>

#include "app/settings.h"
#include "base/own_pictures.h"

// Into pictureSettings; a missing key or any other value gives the game's own pictures.
void ReadPictureSettings(const char* section, const char* fileName);

// The keys with the values the settings give them, after the others.
void AddPictureSettingsEntries(const PictureSettings& settings,
                               std::vector<SettingsEntry>& entries);
