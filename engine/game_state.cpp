/*
 * Holds the one game record and builds its starting value. The phase starts as Over, so picks are
 * ignored until a game is dealt.
 */
#include "engine/game_state.h"

#include <algorithm>

namespace {

constexpr GameState MakeStartingState() {
  GameState state{};
  state.settings.boardSize = 4;
  state.settings.playerCount = 1;
  state.settings.sound = SoundOn;
  for (int player = 0; player < MaxPlayers; ++player) {
    constexpr char stem[] = "Player";
    char* name = state.settings.playerNames[player];
    std::copy(stem, stem + sizeof stem - 1, name);
    // Player 0 becomes "Player1"; the terminating zero is already there from the zeroed state.
    name[sizeof stem - 1] = static_cast<char>('1' + player);
  }
  state.currentPlayer = 0;
  state.phase = GamePhase::Over;
  state.firstPickPending = 1;
  // Each face stands in the pool once; shuffles only reorder it, so a face never fills two pairs.
  for (int face = 0; face < FaceCount; ++face) state.facePool[face] = static_cast<FaceId>(face);
  return state;
}

}  // namespace

// Initialised at compile time: no code runs before the first window reads it.
constinit GameState gameState = MakeStartingState();

GameState StartingGameState() { return MakeStartingState(); }

std::int16_t BoardIndex() { return BoardIndex(gameState.settings.boardSize); }

int CellsPerSide() {
  return std::clamp(static_cast<int>(gameState.settings.boardSize), 0, MaxBoardSize);
}
