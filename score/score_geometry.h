// Where things lie in the score panel: a header, then one row per player, then the elapsed-time
// box and PASS. The board repaints single cells of it, and the shell sizes the panel from it.
#pragma once

#include <cstdint>

#include "resources/resource_ids.h"  // PassButtonId
#include "win/types.h"

// Each player's row is this many pixels below the previous one.
inline constexpr int ScoreRowPitch = 35;

// Score panel cells the board repaints (right and bottom exclusive).
win::RECT NameCellRect(int player);
win::RECT PairsCellRect(int player);
win::RECT LapsesCellRect(int player);
// Inside the name cell's two sunken outlines: all a name may draw on.
win::RECT NameTextRect(int player);

// Of the panel with gameState's number of players, and with any number.
std::int16_t ScorePanelHeight();
int ScorePanelHeightFor(int playerCount);
int PassButtonY();

inline constexpr int PassButtonX = 140;
inline constexpr int PassButtonWidth = 58;
inline constexpr int PassButtonHeight = 28;
