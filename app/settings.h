// The preferences in "Bemaze.ini": read once at start, written at close when they changed.
#pragma once

#include <string>

// A key of the file and the value the settings give it, as the file holds it.
struct SettingsEntry {
  const char* key;
  std::string value;
};

// Board size, player count, sound and the six names into gameState, the computer players
// (computer_settings.h) and the pictures (picture_settings.h); missing or odd values give the
// defaults.
void ReadSettings();

// Writes the nine keys, in their order: those whose value differs from what ReadSettings found
// (the six names whatever the player count) with this run's value, the others with the value the
// file holds now, so that another running copy's changes to them stay; of the computer players'
// and the pictures' keys only the changed ones. Every other line of the file stays as it is. A
// write that fails is shown to the player (the file keeps what it held); returns whether
// everything was written. Needs no dialog.
bool WriteSettings();
