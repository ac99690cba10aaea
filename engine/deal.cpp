#include "engine/deal.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/computer_player.h"
#include "engine/game_state.h"
#include "engine/random.h"

namespace {

bool randomSeeded = false;
std::uint32_t (*tickCountSource)() = nullptr;
void (*dealWindowStep)() = nullptr;

void SeedOnce() {
  if (randomSeeded) return;
  const std::uint32_t ticks = tickCountSource ? tickCountSource() : 0;
  deal_random::srand(ticks & 0xFFFFu);
  randomSeeded = true;
}

}  // namespace

void ShuffleArray(void* elements, int count, int elementSize) {
  SeedOnce();
  auto* bytes = static_cast<unsigned char*>(elements);
  const auto size = static_cast<std::ptrdiff_t>(std::max(elementSize, 0));
  for (int n = count; n >= 2; --n) {
    const int r = deal_random::rand() % n;
    if (r == n - 1) continue;  // exchanging an element with itself leaves it in place
    unsigned char* chosen = bytes + r * size;
    std::swap_ranges(chosen, chosen + size, bytes + (n - 1) * size);
  }
}

void DealBoard() {
  ShuffleArray(gameState.facePool, FaceCount, sizeof(FaceId));

  const int side = CellsPerSide();
  for (int column = 0; column < side; ++column)
    for (int row = 0; row < side; ++row) gameState.cellState[column][row] = CellState::HiddenUnseen;

  // Every pair number twice, shuffled, then laid out down column 0, down column 1, ...
  const int cellCount = side * side;
  const int pairCount = PairCount(side);
  std::array<std::uint16_t, MaxBoardSize * MaxBoardSize> pairOrder{};
  for (int pair = 0; pair < pairCount; ++pair) {
    pairOrder[pair] = static_cast<std::uint16_t>(pair);
    pairOrder[pair + pairCount] = static_cast<std::uint16_t>(pair);
  }
  ShuffleArray(pairOrder.data(), cellCount, sizeof(std::uint16_t));
  for (int i = 0; i < cellCount; ++i)
    gameState.cellFace[i / side][i % side] = gameState.facePool[pairOrder[i]];
}

void StartNewGame() {
  DealBoard();
  gameState.firstPickColumn = -1;
  gameState.firstPickRow = -1;
  const int players = std::clamp(static_cast<int>(gameState.settings.playerCount), 0, MaxPlayers);
  for (int player = 0; player < players; ++player) gameState.players[player] = PlayerStats{};
  gameState.currentPlayer = 0;
  gameState.matchedPairs = 0;
  gameState.elapsedSeconds = 0;
  gameState.pendingLapses = 0;
  gameState.firstPickPending = 1;
  gameState.phase = GamePhase::Ready;
  StartComputerPlayers();
  if (dealWindowStep) dealWindowStep();
}

void SetTickCountSource(std::uint32_t (*tickCount)()) { tickCountSource = tickCount; }

void SetDealWindowStep(void (*step)()) { dealWindowStep = step; }

void ResetRandomSeedForTesting() { randomSeeded = false; }
