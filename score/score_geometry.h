// Where things lie in the score panel: a header, then one row per player, then the elapsed-time
// box and PASS. The board repaints single cells of it, and the shell sizes the panel from it.
// Compact (a phone held upright, where every pixel of height makes the tiles smaller): a
// shorter header, rows closer together, and the clock on one line with its label and PASS.
#pragma once

#include <cstdint>

#include "resources/resource_ids.h"  // PassButtonId
#include "win/types.h"

// Each player's row is this many pixels below the previous one.
inline constexpr int ScoreRowPitch = 35;
inline constexpr int CompactScoreRowPitch = 29;

// Chosen by the shell before it sizes and places the panel.
void SetCompactScorePanel(bool compact);
bool CompactScorePanel();
// The top of a player's row: the pairs' digits, the name's cell 2 pixels lower.
int ScoreRowTop(int player);

// Score panel cells the board repaints (right and bottom exclusive).
win::RECT NameCellRect(int player);
win::RECT PairsCellRect(int player);
win::RECT LapsesCellRect(int player);
// Inside the name cell's two sunken outlines: all a name may draw on.
win::RECT NameTextRect(int player);

// Of the panel with gameState's number of players, and with any number.
std::int16_t ScorePanelHeight();
int ScorePanelHeightFor(int playerCount, bool compact = false);
int PassButtonY();

inline constexpr int PassButtonX = 140;
inline constexpr int PassButtonWidth = 58;
inline constexpr int PassButtonHeight = 28;
