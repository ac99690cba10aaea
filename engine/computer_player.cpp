/*
 * Gives each computer player a bounded memory of tiles and chooses its next tile from it.
 * StartComputerPlayers empties the memories after a deal, NoteTileTurnedUp updates them after a
 * pick, and ChooseComputerPick reads them through PickFaceDown. Random choices all go through
 * Chance, so the number and order of draws are part of what a seed replays.
 */
#include "engine/computer_player.h"

#include <algorithm>
#include <array>

#include "engine/random.h"

namespace {

// 64 cells, the largest board: a Perfect memory, holding one sighting per cell, never has to drop
// one for room.
constexpr int CellCount = MaxBoardSize * MaxBoardSize;

// Another start than the deal's, so its draws do not repeat the next shuffle's.
constexpr std::uint32_t ChancesApart = 0x9E3779B9u;

int Chance(Game& game) { return NextRandom(game.computerPlayers.chances); }

struct MemoryModel {
  int percentRemembered;
  int capacity;
};

// Good leaves the switch for the last return, which also serves a value outside the enum.
MemoryModel ModelOf(ComputerMemory memory) {
  switch (memory) {
    case ComputerMemory::Forgetful: return {50, 6};
    case ComputerMemory::Perfect: return {100, CellCount};
    case ComputerMemory::Good: break;
  }
  return {80, 16};
}

bool IsFaceDown(const GameState& state, int column, int row) {
  const CellState cell = state.cellState[column][row];
  return cell == CellState::HiddenUnseen || cell == CellState::HiddenSeen;
}

// A cell has at most one sighting, since Remember removes the old one first, so the first hit is
// the only one.
int FindCell(const TileMemory& memory, int column, int row) {
  for (int i = 0; i < memory.count; ++i)
    if (memory.sightings[i].column == column && memory.sightings[i].row == row) return i;
  return -1;
}

void Forget(TileMemory& memory, int column, int row) {
  const int at = FindCell(memory, column, row);
  if (at < 0) return;
  // Closes the gap so the order stays oldest first: with count 5 and at 1, entries 2 to 4 move to
  // 1 to 3.
  std::copy(memory.sightings.begin() + at + 1, memory.sightings.begin() + memory.count,
            memory.sightings.begin() + at);
  --memory.count;
}

// The oldest sightings go when the memory is full (more than one after a switch to a smaller
// memory in the middle of a game).
void Remember(TileMemory& memory, const Sighting& sighting, int capacity) {
  // Dropping the cell's own earlier sighting first frees its slot, so seeing a known cell again in
  // a full memory pushes out no other.
  Forget(memory, sighting.column, sighting.row);
  // Ends with a slot free for the append: 16 sightings of other cells under a capacity of 6 shrink
  // to 5, then the new one makes 6.
  while (memory.count > 0 && memory.count >= capacity)
    Forget(memory, memory.sightings[0].column, memory.sightings[0].row);
  memory.sightings[memory.count++] = sighting;
}

// At 100 percent the test ends before Chance, so a Perfect player uses up no draw; at 80,
// remainders 0 to 79 pass.
bool Draws(Game& game, int percent) { return percent >= 100 || Chance(game) % 100 < percent; }

// A face-down cell the player remembers with this face, other than the given cell.
const Sighting* RememberedFaceDown(const GameState& state, const TileMemory& memory, FaceId face,
                                   int column, int row) {
  for (int i = 0; i < memory.count; ++i) {
    const Sighting& s = memory.sightings[i];
    // Without the cell comparison a tile would count as its own partner, and each remembered
    // face-down cell would look like half of a known pair.
    if (s.face == face && (s.column != column || s.row != row) && IsFaceDown(state, s.column, s.row))
      return &s;
  }
  return nullptr;
}

// Face-down cells, down each column from the left, that pass the test.
template <typename Test>
int CollectFaceDown(const GameState& state, std::array<ChosenCell, CellCount>& cells, Test test) {
  const int side = CellsPerSide(state);
  int count = 0;
  // The scan order decides which cell a drawn index means, so changing it changes replayed games.
  for (int column = 0; column < side; ++column)
    for (int row = 0; row < side; ++row)
      if (IsFaceDown(state, column, row) && test(column, row))
        cells[count++] = {static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
  return count;
}

// Needs count above 0, as it divides by it; PickFaceDown calls it only for a list that is not
// empty.
ChosenCell AtRandom(Game& game, const std::array<ChosenCell, CellCount>& cells, int count) {
  return cells[Chance(game) % count];
}

// A face-down cell at random: one the rule picks out, else one the player has not seen, else
// any.
template <typename Rule>
ChosenCell PickFaceDown(Game& game, const TileMemory& memory, Rule rule) {
  const GameState& state = game.state;
  std::array<ChosenCell, CellCount> cells{};
  // A later list is built only when the one before is empty, and only the list used costs a draw.
  if (const int n = CollectFaceDown(state, cells, rule)) return AtRandom(game, cells, n);
  const auto unseen = [&](int column, int row) { return FindCell(memory, column, row) < 0; };
  if (const int n = CollectFaceDown(state, cells, unseen)) return AtRandom(game, cells, n);
  if (const int n = CollectFaceDown(state, cells, [](int, int) { return true; }))
    return AtRandom(game, cells, n);
  return {-1, -1};
}

// A cell of a pair it knows.
ChosenCell ChooseFirstTile(Game& game, const TileMemory& memory) {
  // Both halves of a known pair pass: with one face remembered at 0, 1 and 2, 3, either cell may
  // be drawn.
  return PickFaceDown(game, memory, [&](int column, int row) {
    const int at = FindCell(memory, column, row);
    return at >= 0 && RememberedFaceDown(game.state, memory, memory.sightings[at].face, column, row);
  });
}

// The partner it remembers. The first tile is face up (every player sees its face), so no rule
// picks it again.
ChosenCell ChooseSecondTile(Game& game, const TileMemory& memory) {
  const GameState& state = game.state;
  const int side = CellsPerSide(state);
  // The stored first pick is -1, -1 right after a deal; clamping turns that into 0, 0 instead of
  // indexing before the array.
  const int firstColumn = std::clamp<int>(state.firstPickColumn, 0, side - 1);
  const int firstRow = std::clamp<int>(state.firstPickRow, 0, side - 1);
  const FaceId face = state.cellFace[firstColumn][firstRow];
  return PickFaceDown(game, memory, [&](int column, int row) {
    const int at = FindCell(memory, column, row);
    return at >= 0 && memory.sightings[at].face == face;
  });
}

bool IsPlayer(int player) { return player >= 0 && player < MaxPlayers; }

}  // namespace

// A slot at or beyond playerCount may still be marked as the computer's, but the mark has no
// effect.
bool PlayedByComputer(const Game& game, int player) {
  const int players = game.state.settings.playerCount;
  return players >= 2 && IsPlayer(player) && player < players &&
         game.computer.playedByComputer[player];
}

bool IsComputerTurn(const Game& game) {
  return game.state.phase != GamePhase::Over && PlayedByComputer(game, game.state.currentPlayer);
}

void NoteTileTurnedUp(Game& game, std::int16_t column, std::int16_t row, const PickOutcome& outcome) {
  if (outcome.kind == PickKind::PickIgnored) return;
  const GameState& state = game.state;
  const int side = CellsPerSide(state);
  if (column < 0 || column >= side || row < 0 || row >= side) return;
  const MemoryModel model = ModelOf(game.computer.memory);
  const Sighting sighting{column, row, state.cellFace[column][row]};
  // Players draw in slot order from the one shared generator, so this order is part of the replay
  // too.
  for (int player = 0; player < MaxPlayers; ++player) {
    if (!PlayedByComputer(game, player)) continue;
    TileMemory& memory = game.computerPlayers.memories[player];
    // The record's first pick must still name the pair's first tile here, so this has to run
    // before another pick replaces it. A match costs no draw.
    if (outcome.kind == PickKind::PickMatched) {
      Forget(memory, column, row);
      Forget(memory, state.firstPickColumn, state.firstPickRow);
    } else if (Draws(game, model.percentRemembered)) {
      Remember(memory, sighting, model.capacity);
    }
  }
}

void StartComputerPlayers(Game& game) {
  // Resetting the count is enough, since entries at or beyond it are not read.
  for (TileMemory& memory : game.computerPlayers.memories) memory.count = 0;
  game.computerPlayers.chances = game.dealRandom ^ ChancesApart;
}

ChosenCell ChooseComputerPick(Game& game) {
  const int player = game.state.currentPlayer;
  // currentPlayer is -1 once a game has been completed, which must not index the memories.
  if (!IsPlayer(player)) return {-1, -1};
  const TileMemory& memory = game.computerPlayers.memories[player];
  return game.state.firstPickPending ? ChooseFirstTile(game, memory) : ChooseSecondTile(game, memory);
}

bool RemembersCellForTesting(const Game& game, int player, int column, int row) {
  return IsPlayer(player) && FindCell(game.computerPlayers.memories[player], column, row) >= 0;
}

int RememberedCountForTesting(const Game& game, int player) {
  return IsPlayer(player) ? game.computerPlayers.memories[player].count : 0;
}
