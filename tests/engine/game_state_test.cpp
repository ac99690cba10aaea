/*
 * Pins the record that StartingGameState returns and the conversion between board size and board
 * index. The engine fixture copies this record into gameState before its tests, so a changed
 * default here shifts their starting point too.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "engine/game_state.h"

// Describes the state before any deal: the phase is Over, the cells are open and show face 0. The
// first pick position is 0, 0 here, whereas StartNewGame sets it to -1, -1.
TEST(GameStateTest, StartsWithTheDefaultSettingsAndTheFacesInOrder) {
  const GameState state = StartingGameState();
  EXPECT_EQ(state.settings.boardSize, 4);
  EXPECT_EQ(state.settings.playerCount, 1);
  EXPECT_EQ(state.settings.sound, SoundOn);
  const std::string_view names[] = {"Player1", "Player2", "Player3",
                                    "Player4", "Player5", "Player6"};
  for (int player = 0; player < MaxPlayers; ++player)
    EXPECT_EQ(std::string_view(state.settings.playerNames[player]), names[player]);
  EXPECT_EQ(state.currentPlayer, 0);
  EXPECT_EQ(state.phase, GamePhase::Over);
  EXPECT_TRUE(state.firstPickPending);
  EXPECT_EQ(state.firstPickColumn, 0);
  EXPECT_EQ(state.firstPickRow, 0);
  EXPECT_EQ(state.matchedPairs, 0);
  EXPECT_EQ(state.pendingLapses, 0);
  EXPECT_EQ(state.elapsedSeconds, 0);
  for (const PlayerStats& player : state.players) {
    EXPECT_EQ(player.pairs, 0);
    EXPECT_EQ(player.lapses, 0);
  }
  for (int column = 0; column < MaxBoardSize; ++column)
    for (int row = 0; row < MaxBoardSize; ++row) {
      EXPECT_EQ(state.cellState[column][row], CellState::OpenNew);
      EXPECT_EQ(state.cellFace[column][row], 0);
    }
  // The order matters, because the first shuffle works on this pool and its result depends on it.
  for (int face = 0; face < FaceCount; ++face) EXPECT_EQ(state.facePool[face], face);
}

TEST(GameStateTest, BoardIndexCountsTheBoardSizesAndBoardSizeOfIndexTurnsItBack) {
  for (auto [size, index] : {std::pair{4, 0}, {6, 1}, {8, 2}}) {
    EXPECT_EQ(BoardIndex(static_cast<std::int16_t>(size)), index);
    EXPECT_EQ(BoardSizeOfIndex(index), size);
  }
  // Without an argument BoardIndex takes the size from the global gameState. These tests have no
  // fixture, so the global is put back by hand afterwards.
  gameState.settings.boardSize = 6;
  EXPECT_EQ(BoardIndex(), 1);
  gameState = StartingGameState();
}
