/*
 * Lays out a new game from the game's own generator. DealBoard shuffles twice through
 * ShuffleArray, first the faces and then the pair numbers, and StartNewGame adds the resets. The
 * computer players start last, because their chances derive from dealRandom as both shuffles left
 * it.
 */
#include "engine/deal.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/computer_player.h"
#include "engine/random.h"

void SeedDeal(Game& game, std::uint32_t seed) { game.dealRandom = seed; }

void ShuffleArray(Game& game, void* elements, int count, int elementSize) {
  auto* bytes = static_cast<unsigned char*>(elements);
  const auto size = static_cast<std::ptrdiff_t>(std::max(elementSize, 0));
  for (int n = count; n >= 2; --n) {
    const int r = NextRandom(game.dealRandom) % n;
    // The draw is already spent, so skipping the exchange does not alter the sequence; swap_ranges
    // also requires ranges that do not overlap.
    if (r == n - 1) continue;  // exchanging an element with itself leaves it in place
    unsigned char* chosen = bytes + r * size;
    std::swap_ranges(chosen, chosen + size, bytes + (n - 1) * size);
  }
}

void DealBoard(Game& game) {
  GameState& state = game.state;
  ShuffleArray(game, state.facePool, FaceCount, sizeof(FaceId));

  const int side = CellsPerSide(state);
  for (int column = 0; column < side; ++column)
    for (int row = 0; row < side; ++row) state.cellState[column][row] = CellState::HiddenUnseen;

  // Every pair number twice, shuffled, then laid out down column 0, down column 1, ...
  const int cellCount = side * side;
  const int pairCount = PairCount(side);
  std::array<std::uint16_t, MaxBoardSize * MaxBoardSize> pairOrder{};
  for (int pair = 0; pair < pairCount; ++pair) {
    pairOrder[pair] = static_cast<std::uint16_t>(pair);
    // On a 4 x 4 board pairCount is 8, so pair 3 stands at positions 3 and 11 before the shuffle.
    pairOrder[pair + pairCount] = static_cast<std::uint16_t>(pair);
  }
  ShuffleArray(game, pairOrder.data(), cellCount, sizeof(std::uint16_t));
  // With side 4, position 6 lands in column 1, row 2.
  for (int i = 0; i < cellCount; ++i)
    state.cellFace[i / side][i % side] = state.facePool[pairOrder[i]];
}

void StartNewGame(Game& game) {
  DealBoard(game);
  GameState& state = game.state;
  state.firstPickColumn = -1;
  state.firstPickRow = -1;
  const int players = std::clamp(static_cast<int>(state.settings.playerCount), 0, MaxPlayers);
  // Slots beyond the player count keep their old figures.
  for (int player = 0; player < players; ++player) state.players[player] = PlayerStats{};
  state.currentPlayer = 0;
  state.matchedPairs = 0;
  state.elapsedSeconds = 0;
  state.pendingLapses = 0;
  state.firstPickPending = 1;
  state.phase = GamePhase::Ready;
  StartComputerPlayers(game);
}
