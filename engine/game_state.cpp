/*
 * Reads board measures from a record, holding the side length within 0 to 8.
 */
#include "engine/game_state.h"

#include <algorithm>

std::int16_t BoardIndex(const GameState& state) { return BoardIndex(state.settings.boardSize); }

int CellsPerSide(const GameState& state) {
  return std::clamp(static_cast<int>(state.settings.boardSize), 0, MaxBoardSize);
}
