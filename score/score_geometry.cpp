/*
 * Computes the score panel's pixel layout from a row index or the number of players, in one of two
 * layouts chosen by a shared flag. Rows and the PASS button follow the flag at each call, so
 * rectangles taken before a switch no longer match those taken after it.
 */
#include "score/score_geometry.h"

#include "engine/game_state.h"

using win::RECT;

namespace {
bool compactPanel = false;

// Compact: the header's two lines 14 pixels apart, the rows below them; the clock's line 3
// pixels below the last row's cells.
constexpr int CompactFirstRowTop = 36;
int CompactClockLineTop(int playerCount) { return CompactFirstRowTop + CompactScoreRowPitch * playerCount; }
}  // namespace

void SetCompactScorePanel(bool compact) { compactPanel = compact; }
bool CompactScorePanel() { return compactPanel; }

// Row 1 starts at 36 + 29 = 65 when compact, otherwise at 45 + 35 = 80.
int ScoreRowTop(int p) {
  return compactPanel ? CompactFirstRowTop + CompactScoreRowPitch * p : 45 + ScoreRowPitch * p;
}

RECT NameCellRect(int p) { return {12, ScoreRowTop(p) + 2, 93, ScoreRowTop(p) + 23}; }
RECT NameTextRect(int p) { return {12, ScoreRowTop(p) + 2, 94, ScoreRowTop(p) + 24}; }
RECT PairsCellRect(int p) { return {117, ScoreRowTop(p), 144, ScoreRowTop(p) + 26}; }
RECT LapsesCellRect(int p) { return {172, ScoreRowTop(p) - 2, 203, ScoreRowTop(p) + 28}; }

// Takes the layout as an argument and ignores the flag. Two players need 94 + 32 = 126 compact, 70
// + 153 = 223 otherwise.
int ScorePanelHeightFor(int playerCount, bool compact) {
  return compact ? CompactClockLineTop(playerCount) + 32 : ScoreRowPitch * playerCount + 153;
}

std::int16_t ScorePanelHeight() {
  return static_cast<std::int16_t>(ScorePanelHeightFor(gameState.settings.playerCount, compactPanel));
}

int PassButtonY() {
  const int n = gameState.settings.playerCount;
  return compactPanel ? CompactClockLineTop(n) : ScoreRowPitch * n + 95;
}
