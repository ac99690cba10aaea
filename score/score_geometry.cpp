#include "score/score_geometry.h"

#include "engine/game_state.h"

using win::RECT;

RECT NameCellRect(int p) { return {12, ScoreRowPitch * p + 47, 93, ScoreRowPitch * p + 68}; }
RECT NameTextRect(int p) { return {12, ScoreRowPitch * p + 47, 94, ScoreRowPitch * p + 69}; }
RECT PairsCellRect(int p) { return {117, ScoreRowPitch * p + 45, 144, ScoreRowPitch * p + 71}; }
RECT LapsesCellRect(int p) { return {172, ScoreRowPitch * p + 43, 203, ScoreRowPitch * p + 73}; }

int ScorePanelHeightFor(int playerCount) { return ScoreRowPitch * playerCount + 153; }

std::int16_t ScorePanelHeight() {
  return static_cast<std::int16_t>(ScorePanelHeightFor(gameState.settings.playerCount));
}

int PassButtonY() { return ScoreRowPitch * gameState.settings.playerCount + 95; }
