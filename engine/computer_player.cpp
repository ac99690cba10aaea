#include "engine/computer_player.h"

#include <algorithm>
#include <array>

#include "engine/random.h"

ComputerSettings computerSettings = DefaultComputerSettings;

namespace {

constexpr int CellCount = MaxBoardSize * MaxBoardSize;

struct Sighting {
  std::int16_t column;
  std::int16_t row;
  FaceId face;
};

// The cells a player remembers, oldest first; a cell seen again moves to the end.
struct TileMemory {
  std::array<Sighting, CellCount> sightings;
  int count;
};

std::array<TileMemory, MaxPlayers> memories{};

// The computer's chances: a generator of its own, started from the deal's at each deal, so its
// play replays from a seed and draws nothing from the next deal.
std::uint32_t chances = 0;

// Another start than the deal's, so its draws do not repeat the next shuffle's.
constexpr std::uint32_t ChancesApart = 0x9E3779B9u;

int Chance() { return NextRandom(chances); }

struct MemoryModel {
  int percentRemembered;
  int capacity;
};

MemoryModel ModelOf(ComputerMemory memory) {
  switch (memory) {
    case ComputerMemory::Forgetful: return {50, 6};
    case ComputerMemory::Perfect: return {100, CellCount};
    case ComputerMemory::Good: break;
  }
  return {80, 16};
}

bool IsFaceDown(int column, int row) {
  const CellState state = gameState.cellState[column][row];
  return state == CellState::HiddenUnseen || state == CellState::HiddenSeen;
}

int FindCell(const TileMemory& memory, int column, int row) {
  for (int i = 0; i < memory.count; ++i)
    if (memory.sightings[i].column == column && memory.sightings[i].row == row) return i;
  return -1;
}

void Forget(TileMemory& memory, int column, int row) {
  const int at = FindCell(memory, column, row);
  if (at < 0) return;
  std::copy(memory.sightings.begin() + at + 1, memory.sightings.begin() + memory.count,
            memory.sightings.begin() + at);
  --memory.count;
}

// The oldest sightings go when the memory is full (more than one after a switch to a smaller
// memory in the middle of a game).
void Remember(TileMemory& memory, const Sighting& sighting, int capacity) {
  Forget(memory, sighting.column, sighting.row);
  while (memory.count > 0 && memory.count >= capacity)
    Forget(memory, memory.sightings[0].column, memory.sightings[0].row);
  memory.sightings[memory.count++] = sighting;
}

bool Draws(int percent) { return percent >= 100 || Chance() % 100 < percent; }

// A face-down cell the player remembers with this face, other than the given cell.
const Sighting* RememberedFaceDown(const TileMemory& memory, FaceId face, int column, int row) {
  for (int i = 0; i < memory.count; ++i) {
    const Sighting& s = memory.sightings[i];
    if (s.face == face && (s.column != column || s.row != row) && IsFaceDown(s.column, s.row))
      return &s;
  }
  return nullptr;
}

// Face-down cells, down each column from the left, that pass the test.
template <typename Test>
int CollectFaceDown(std::array<ChosenCell, CellCount>& cells, Test test) {
  const int side = CellsPerSide();
  int count = 0;
  for (int column = 0; column < side; ++column)
    for (int row = 0; row < side; ++row)
      if (IsFaceDown(column, row) && test(column, row))
        cells[count++] = {static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
  return count;
}

ChosenCell AtRandom(const std::array<ChosenCell, CellCount>& cells, int count) {
  return cells[Chance() % count];
}

// A face-down cell at random: one the rule picks out, else one the player has not seen, else
// any.
template <typename Rule>
ChosenCell PickFaceDown(const TileMemory& memory, Rule rule) {
  std::array<ChosenCell, CellCount> cells{};
  if (const int n = CollectFaceDown(cells, rule)) return AtRandom(cells, n);
  const auto unseen = [&](int column, int row) { return FindCell(memory, column, row) < 0; };
  if (const int n = CollectFaceDown(cells, unseen)) return AtRandom(cells, n);
  if (const int n = CollectFaceDown(cells, [](int, int) { return true; })) return AtRandom(cells, n);
  return {-1, -1};
}

// A cell of a pair it knows.
ChosenCell ChooseFirstTile(const TileMemory& memory) {
  return PickFaceDown(memory, [&](int column, int row) {
    const int at = FindCell(memory, column, row);
    return at >= 0 && RememberedFaceDown(memory, memory.sightings[at].face, column, row);
  });
}

// The partner it remembers. The first tile is face up, so no rule picks it again.
ChosenCell ChooseSecondTile(const TileMemory& memory) {
  const int side = CellsPerSide();
  const int firstColumn = std::clamp<int>(gameState.firstPickColumn, 0, side - 1);
  const int firstRow = std::clamp<int>(gameState.firstPickRow, 0, side - 1);
  const FaceId face = gameState.cellFace[firstColumn][firstRow];
  return PickFaceDown(memory, [&](int column, int row) {
    const int at = FindCell(memory, column, row);
    return at >= 0 && memory.sightings[at].face == face;
  });
}

bool IsPlayer(int player) { return player >= 0 && player < MaxPlayers; }

}  // namespace

bool PlayedByComputer(int player) {
  const int players = gameState.settings.playerCount;
  return players >= 2 && IsPlayer(player) && player < players &&
         computerSettings.playedByComputer[player];
}

bool IsComputerTurn() {
  return gameState.phase != GamePhase::Over && PlayedByComputer(gameState.currentPlayer);
}

void NoteTileTurnedUp(std::int16_t column, std::int16_t row, const PickOutcome& outcome) {
  if (outcome.kind == PickKind::PickIgnored) return;
  const int side = CellsPerSide();
  if (column < 0 || column >= side || row < 0 || row >= side) return;
  const MemoryModel model = ModelOf(computerSettings.memory);
  const Sighting sighting{column, row, gameState.cellFace[column][row]};
  for (int player = 0; player < MaxPlayers; ++player) {
    if (!PlayedByComputer(player)) continue;
    TileMemory& memory = memories[player];
    if (outcome.kind == PickKind::PickMatched) {
      Forget(memory, column, row);
      Forget(memory, gameState.firstPickColumn, gameState.firstPickRow);
    } else if (Draws(model.percentRemembered)) {
      Remember(memory, sighting, model.capacity);
    }
  }
}

void StartComputerPlayers() {
  for (TileMemory& memory : memories) memory.count = 0;
  chances = deal_random::state() ^ ChancesApart;
}

ChosenCell ChooseComputerPick() {
  const int player = gameState.currentPlayer;
  if (!IsPlayer(player)) return {-1, -1};
  const TileMemory& memory = memories[player];
  return gameState.firstPickPending ? ChooseFirstTile(memory) : ChooseSecondTile(memory);
}

bool RemembersCellForTesting(int player, int column, int row) {
  return IsPlayer(player) && FindCell(memories[player], column, row) >= 0;
}

int RememberedCountForTesting(int player) { return IsPlayer(player) ? memories[player].count : 0; }
