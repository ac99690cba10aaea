// The program's one game and the rules' names on it, as the windows call them. The hooks the
// shell gives (the tick count that seeds the first shuffle, the deal's window step) belong to
// this game alone; every other game is seeded by whoever holds it (SeedDeal).
#include "engine/computer_player.h"
#include "engine/deal.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/rules.h"

// Initialised at compile time: no code runs before the first window reads it.
constinit Game programGame = StartingGame();
constinit GameState& gameState = programGame.state;
constinit ComputerSettings& computerSettings = programGame.computer;

namespace {

bool randomSeeded = false;
std::uint32_t (*tickCountSource)() = nullptr;
void (*dealWindowStep)() = nullptr;

void SeedOnce() {
  if (randomSeeded) return;
  const std::uint32_t ticks = tickCountSource ? tickCountSource() : 0;
  SeedDeal(programGame, ticks & 0xFFFFu);
  randomSeeded = true;
}

}  // namespace

std::int16_t BoardIndex() { return BoardIndex(gameState); }
int CellsPerSide() { return CellsPerSide(gameState); }

namespace deal_random {
void srand(std::uint32_t seed) { programGame.dealRandom = seed; }
int rand() { return NextRandom(programGame.dealRandom); }
std::uint32_t state() { return programGame.dealRandom; }
}  // namespace deal_random

void ShuffleArray(void* elements, int count, int elementSize) {
  SeedOnce();
  ShuffleArray(programGame, elements, count, elementSize);
}

void DealBoard() {
  SeedOnce();
  DealBoard(programGame);
}

void StartNewGame() {
  SeedOnce();
  StartNewGame(programGame);
  if (dealWindowStep) dealWindowStep();
}

void SetTickCountSource(std::uint32_t (*tickCount)()) { tickCountSource = tickCount; }
void SetDealWindowStep(void (*step)()) { dealWindowStep = step; }
void ResetRandomSeedForTesting() { randomSeeded = false; }

void NoteBoardPress() { NoteBoardPress(programGame); }
PickOutcome ApplyPick(std::int16_t column, std::int16_t row) {
  return ApplyPick(programGame, column, row);
}
PassOutcome ApplyPass() { return ApplyPass(programGame); }
RevealResult RevealCell(std::int16_t column, std::int16_t row, bool firstPick) {
  return RevealCell(programGame, column, row, firstPick);
}
PairResult ResolveSecondPick(std::int16_t firstColumn, std::int16_t firstRow,
                             std::int16_t secondColumn, std::int16_t secondRow) {
  return ResolveSecondPick(programGame, firstColumn, firstRow, secondColumn, secondRow);
}
void AdvanceTurn() { AdvanceTurn(programGame); }

bool PlayedByComputer(int player) { return PlayedByComputer(programGame, player); }
bool IsComputerTurn() { return IsComputerTurn(programGame); }
void NoteTileTurnedUp(std::int16_t column, std::int16_t row, const PickOutcome& outcome) {
  NoteTileTurnedUp(programGame, column, row, outcome);
}
void StartComputerPlayers() { StartComputerPlayers(programGame); }
ChosenCell ChooseComputerPick() { return ChooseComputerPick(programGame); }
bool RemembersCellForTesting(int player, int column, int row) {
  return RemembersCellForTesting(programGame, player, column, row);
}
int RememberedCountForTesting(int player) { return RememberedCountForTesting(programGame, player); }
