// Shared set-up of the engine tests: a fresh gameState, no platform hooks, a known seed for the
// next deal, and boards dealt by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "engine/deal.h"
#include "engine/game_state.h"

namespace engine_test {

inline std::uint32_t tickValue = 0;
inline int tickCalls = 0;
inline std::uint32_t CountingTickSource() {
  ++tickCalls;
  return tickValue;
}

// The next shuffle seeds the generator from this tick count.
inline void SeedNextShuffleFromTicks(std::uint32_t ticks) {
  tickValue = ticks;
  tickCalls = 0;
  SetTickCountSource(CountingTickSource);
  ResetRandomSeedForTesting();
}

// The record holds no padding, so equal bytes are equal records.
inline bool SameRecord(const GameState& a, const GameState& b) {
  return std::memcmp(&a, &b, sizeof(GameState)) == 0;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gameState = StartingGameState();
    SeedNextShuffleFromTicks(1);
    SetDealWindowStep(nullptr);
  }
  void TearDown() override {
    SetTickCountSource(nullptr);
    SetDealWindowStep(nullptr);
  }

  // A new game whose faces are given row by row from the top, one letter a face ('A' is 0).
  static void DealByHand(std::int16_t playerCount, std::initializer_list<std::string_view> rows) {
    gameState.settings.boardSize = static_cast<std::int16_t>(rows.size());
    gameState.settings.playerCount = playerCount;
    StartNewGame();
    int row = 0;
    for (std::string_view faces : rows) {
      for (int column = 0; column < static_cast<int>(faces.size()); ++column)
        gameState.cellFace[column][row] = static_cast<FaceId>(faces[column] - 'A');
      ++row;
    }
  }
};

}  // namespace engine_test
