/*
 * Carries a turn through the cell states and the turn fields of GameState. ApplyPick opens a cell
 * through RevealCell; a first pick is only remembered, while a second is settled by
 * ResolveSecondPick and then either scores or ends the turn. ApplyPass ends a turn that has just
 * its first pick. firstPickPending tells the two halves of a turn apart, and pendingLapses gathers
 * the marks until a pair, a miss or a pass clears them.
 */
#include "engine/rules.h"

namespace {

bool IsOnBoard(const GameState& state, int column, int row) {
  const int side = CellsPerSide(state);
  return column >= 0 && column < side && row >= 0 && row < side;
}

// Every face lies on two cells, so this finds the partner of an open cell if it was seen.
bool HiddenSeenCellShows(const GameState& state, FaceId face) {
  const int side = CellsPerSide(state);
  for (int column = 0; column < side; ++column)
    for (int row = 0; row < side; ++row)
      if (state.cellState[column][row] == CellState::HiddenSeen && state.cellFace[column][row] == face)
        return true;
  return false;
}

// A turn without a pair costs one lapse if any mark is up, however many.
void SettleMissedTurn(GameState& state, int player) {
  // Example: a first pick at risk and a second on a seen cell that misses raise three marks, yet
  // lapses grows by one.
  if (state.pendingLapses != 0) {
    state.pendingLapses = 0;
    ++state.players[player].lapses;
  }
}

}  // namespace

void NoteBoardPress(Game& game) {
  if (game.state.phase == GamePhase::Ready) game.state.phase = GamePhase::Running;
}

RevealResult RevealCell(Game& game, std::int16_t column, std::int16_t row, bool firstPick) {
  GameState& state = game.state;
  CellState& cell = state.cellState[column][row];
  if (cell == CellState::HiddenSeen) {
    cell = CellState::OpenSeen;
    return RevealResult::OpenedAtRisk;
  }
  if (cell != CellState::HiddenUnseen) return RevealResult::NotHidden;
  cell = CellState::OpenNew;
  // The cell is OpenNew by now, so the search cannot find the cell itself, only its partner.
  if (firstPick && HiddenSeenCellShows(state, state.cellFace[column][row]))
    return RevealResult::OpenedAtRisk;
  return RevealResult::Opened;
}

PairResult ResolveSecondPick(Game& game, std::int16_t firstColumn, std::int16_t firstRow,
                             std::int16_t secondColumn, std::int16_t secondRow) {
  GameState& state = game.state;
  CellState& first = state.cellState[firstColumn][firstRow];
  CellState& second = state.cellState[secondColumn][secondRow];
  if (state.cellFace[firstColumn][firstRow] == state.cellFace[secondColumn][secondRow]) {
    first = second = CellState::Matched;
    return PairResult::Match;
  }
  first = CellState::HiddenSeen;
  // Read before the next line overwrites the state that tells a seen cell from a new one.
  const bool secondWasSeen = second == CellState::OpenSeen;
  second = CellState::HiddenSeen;
  return secondWasSeen ? PairResult::MismatchOnSeen : PairResult::Mismatch;
}

void AdvanceTurn(Game& game) {
  GameState& state = game.state;
  // >= rather than ==, so that an odd player count can never walk past the player slots.
  if (++state.currentPlayer >= state.settings.playerCount) state.currentPlayer = 0;
}

PickOutcome ApplyPick(Game& game, std::int16_t column, std::int16_t row) {
  GameState& state = game.state;
  const std::int16_t player = state.currentPlayer;
  const PickOutcome ignored{PickKind::PickIgnored, player, player, false};
  if (state.phase == GamePhase::Over || !IsOnBoard(state, column, row)) return ignored;

  const RevealResult reveal = RevealCell(game, column, row, state.firstPickPending != 0);
  // Leaves firstPickPending as it was, so picking the open first cell again does not use up the
  // second pick.
  if (reveal == RevealResult::NotHidden) return ignored;
  if (reveal == RevealResult::OpenedAtRisk) ++state.pendingLapses;

  if (state.firstPickPending) {
    state.firstPickColumn = column;
    state.firstPickRow = row;
    state.firstPickPending = 0;
    return {PickKind::PickFirst, player, player, false};
  }

  const PairResult pair =
      ResolveSecondPick(game, state.firstPickColumn, state.firstPickRow, column, row);
  // Set for both results, since after a pair or a miss the next pick opens a new turn.
  state.firstPickPending = 1;

  if (pair == PairResult::Match) {
    // No AdvanceTurn on this path: the player who finds a pair picks again.
    state.pendingLapses = 0;
    ++state.players[player].pairs;
    ++state.matchedPairs;
    const bool gameOver = state.matchedPairs == PairCount(CellsPerSide(state));
    if (gameOver) {
      state.phase = GamePhase::Over;
      // No player is current any more; -1 must not index players, and the phase test at the top of
      // ApplyPick and ApplyPass returns before that could happen.
      state.currentPlayer = -1;
    }
    return {PickKind::PickMatched, player, state.currentPlayer, gameOver};
  }

  if (pair == PairResult::MismatchOnSeen) ++state.pendingLapses;
  // Must come before AdvanceTurn, so that no marks are left for the next player's turn.
  SettleMissedTurn(state, player);
  AdvanceTurn(game);
  return {PickKind::PickMissed, player, state.currentPlayer, false};
}

PassOutcome ApplyPass(Game& game) {
  GameState& state = game.state;
  const std::int16_t player = state.currentPlayer;
  const int column = state.firstPickColumn;
  const int row = state.firstPickRow;
  // PASS is enabled only between the picks of a turn; anything else is a stray call.
  if (state.firstPickPending || state.phase == GamePhase::Over || !IsOnBoard(state, column, row))
    return {player, player};

  state.firstPickPending = 1;
  CellState& first = state.cellState[column][row];
  // The lapse the first pick's mark stood for: it was seen before, or its partner was.
  if (first == CellState::OpenSeen || HiddenSeenCellShows(state, state.cellFace[column][row]))
    ++state.players[player].lapses;
  // Turned back only after the search above, which would otherwise find this very cell and charge
  // a lapse for every pass.
  first = CellState::HiddenSeen;
  state.pendingLapses = 0;
  AdvanceTurn(game);
  return {player, state.currentPlayer};
}
