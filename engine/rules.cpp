#include "engine/rules.h"

#include "engine/game_state.h"

namespace {

CellState& Cell(int column, int row) { return gameState.cellState[column][row]; }
FaceId Face(int column, int row) { return gameState.cellFace[column][row]; }

bool IsOnBoard(int column, int row) {
  const int side = CellsPerSide();
  return column >= 0 && column < side && row >= 0 && row < side;
}

// Every face lies on two cells, so this finds the partner of an open cell if it was seen.
bool HiddenSeenCellShows(FaceId face) {
  const int side = CellsPerSide();
  for (int column = 0; column < side; ++column)
    for (int row = 0; row < side; ++row)
      if (Cell(column, row) == CellState::HiddenSeen && Face(column, row) == face) return true;
  return false;
}

// A turn without a pair costs one lapse if any mark is up, however many.
void SettleMissedTurn(int player) {
  if (gameState.pendingLapses != 0) {
    gameState.pendingLapses = 0;
    ++gameState.players[player].lapses;
  }
}

}  // namespace

void NoteBoardPress() {
  if (gameState.phase == GamePhase::Ready) gameState.phase = GamePhase::Running;
}

RevealResult RevealCell(std::int16_t column, std::int16_t row, bool firstPick) {
  CellState& cell = Cell(column, row);
  if (cell == CellState::HiddenSeen) {
    cell = CellState::OpenSeen;
    return RevealResult::OpenedAtRisk;
  }
  if (cell != CellState::HiddenUnseen) return RevealResult::NotHidden;
  cell = CellState::OpenNew;
  if (firstPick && HiddenSeenCellShows(Face(column, row))) return RevealResult::OpenedAtRisk;
  return RevealResult::Opened;
}

PairResult ResolveSecondPick(std::int16_t firstColumn, std::int16_t firstRow,
                             std::int16_t secondColumn, std::int16_t secondRow) {
  CellState& first = Cell(firstColumn, firstRow);
  CellState& second = Cell(secondColumn, secondRow);
  if (Face(firstColumn, firstRow) == Face(secondColumn, secondRow)) {
    first = second = CellState::Matched;
    return PairResult::Match;
  }
  first = CellState::HiddenSeen;
  const bool secondWasSeen = second == CellState::OpenSeen;
  second = CellState::HiddenSeen;
  return secondWasSeen ? PairResult::MismatchOnSeen : PairResult::Mismatch;
}

void AdvanceTurn() {
  // >= rather than ==, so that an odd player count can never walk past the player slots.
  if (++gameState.currentPlayer >= gameState.settings.playerCount) gameState.currentPlayer = 0;
}

PickOutcome ApplyPick(std::int16_t column, std::int16_t row) {
  const std::int16_t player = gameState.currentPlayer;
  const PickOutcome ignored{PickKind::PickIgnored, player, player, false};
  if (gameState.phase == GamePhase::Over || !IsOnBoard(column, row)) return ignored;

  const RevealResult reveal = RevealCell(column, row, gameState.firstPickPending != 0);
  if (reveal == RevealResult::NotHidden) return ignored;
  if (reveal == RevealResult::OpenedAtRisk) ++gameState.pendingLapses;

  if (gameState.firstPickPending) {
    gameState.firstPickColumn = column;
    gameState.firstPickRow = row;
    gameState.firstPickPending = 0;
    return {PickKind::PickFirst, player, player, false};
  }

  const PairResult pair =
      ResolveSecondPick(gameState.firstPickColumn, gameState.firstPickRow, column, row);
  gameState.firstPickPending = 1;

  if (pair == PairResult::Match) {
    gameState.pendingLapses = 0;
    ++gameState.players[player].pairs;
    ++gameState.matchedPairs;
    const bool gameOver = gameState.matchedPairs == PairCount(CellsPerSide());
    if (gameOver) {
      gameState.phase = GamePhase::Over;
      gameState.currentPlayer = -1;
    }
    return {PickKind::PickMatched, player, gameState.currentPlayer, gameOver};
  }

  if (pair == PairResult::MismatchOnSeen) ++gameState.pendingLapses;
  SettleMissedTurn(player);
  AdvanceTurn();
  return {PickKind::PickMissed, player, gameState.currentPlayer, false};
}

PassOutcome ApplyPass() {
  const std::int16_t player = gameState.currentPlayer;
  const int column = gameState.firstPickColumn;
  const int row = gameState.firstPickRow;
  // PASS is enabled only between the picks of a turn; anything else is a stray call.
  if (gameState.firstPickPending || gameState.phase == GamePhase::Over || !IsOnBoard(column, row))
    return {player, player};

  gameState.firstPickPending = 1;
  CellState& first = Cell(column, row);
  // The lapse the first pick's mark stood for: it was seen before, or its partner was.
  if (first == CellState::OpenSeen || HiddenSeenCellShows(Face(column, row)))
    ++gameState.players[player].lapses;
  first = CellState::HiddenSeen;
  gameState.pendingLapses = 0;
  AdvanceTurn();
  return {player, gameState.currentPlayer};
}
