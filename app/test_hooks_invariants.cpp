// TEST-ONLY (compiled with BEMAZE_TEST_HOOKS): the invariants of a dealt game. Only the main
// loop asks, between messages: inside a pick the two open cells are legal, and while the
// Preferences dialog runs its loop the board size already shows the choice, not the deal.
#include "app/test_hooks_invariants.h"

#include <string>

namespace {

std::string Cell(int column, int row) {
  return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

bool IsOpen(CellState state) { return state == CellState::OpenNew || state == CellState::OpenSeen; }

std::string BrokenSettings(const GameSettings& s) {
  if (s.boardSize != 4 && s.boardSize != 6 && s.boardSize != 8)
    return "board size " + std::to_string(s.boardSize);
  if (s.playerCount < 1 || s.playerCount > MaxPlayers)
    return "player count " + std::to_string(s.playerCount);
  if (s.sound != SoundOn && s.sound != SoundOff) return "sound " + std::to_string(s.sound);
  // Every name slot is checked, including those beyond playerCount. The inner loop is bounded by
  // the array, so a name without its zero is found without reading past its end.
  for (int i = 0; i < MaxPlayers; ++i) {
    bool terminated = false;
    for (char c : s.playerNames[i]) terminated = terminated || c == '\0';
    if (!terminated) return "name " + std::to_string(i + 1) + " has no terminating zero";
  }
  return "";
}

// The pool is an order of all the faces, and the board holds its first pairs twice each.
std::string BrokenDeal(const GameState& g) {
  const int side = g.settings.boardSize;
  int inPool[FaceCount] = {};
  for (FaceId face : g.facePool) {
    // The range test comes first, so a bad face never indexes inPool. The count is read before it
    // grows: the second sighting of a face finds 1 and fails.
    if (face >= FaceCount || inPool[face]++ != 0) return "the face pool is no order of the faces";
  }
  int onBoard[FaceCount] = {};
  for (int c = 0; c < side; ++c) {
    for (int r = 0; r < side; ++r) {
      if (g.cellFace[c][r] >= FaceCount) return "cell " + Cell(c, r) + " has no face";
      ++onBoard[g.cellFace[c][r]];
    }
  }
  for (int i = 0; i < FaceCount; ++i) {
    const FaceId face = g.facePool[i];
    // On a 4 by 4 board with 8 pairs, the faces at pool positions 0 to 7 must each lie on two
    // cells and the later ones on none.
    const int expected = i < PairCount(side) ? 2 : 0;
    if (onBoard[face] != expected)
      return "face " + std::to_string(face) + " lies on " + std::to_string(onBoard[face]) +
             " cells, not " + std::to_string(expected);
  }
  return "";
}

std::string BrokenTurn(const GameState& g) {
  const int side = g.settings.boardSize;
  int open = 0, matched = 0, openColumn = -1, openRow = -1;
  for (int c = 0; c < side; ++c) {
    for (int r = 0; r < side; ++r) {
      const CellState state = g.cellState[c][r];
      // Without this test an unknown state would count as neither open nor matched and could slip
      // through the totals below.
      if (!IsKnownCellState(state))
        return "cell " + Cell(c, r) + " in state " + std::to_string(static_cast<int>(state));
      if (IsOpen(state)) {
        // The position kept is that of the last open cell found, so it identifies the first pick
        // only when the count ends at 1.
        ++open;
        openColumn = c;
        openRow = r;
      }
      if (state == CellState::Matched) ++matched;
    }
  }
  if (g.firstPickPending && open != 0)
    return std::to_string(open) + " cells open between turns";
  if (!g.firstPickPending &&
      (open != 1 || openColumn != g.firstPickColumn || openRow != g.firstPickRow))
    return std::to_string(open) + " cells open while the first pick " +
           Cell(g.firstPickColumn, g.firstPickRow) + " waits";
  // A lapse can be pending only while a first pick lies open, and then at most one.
  if (g.pendingLapses < 0 || g.pendingLapses > (g.firstPickPending ? 0 : 1))
    return "pending lapses " + std::to_string(g.pendingLapses);
  int pairs = 0;
  for (int p = 0; p < g.settings.playerCount; ++p) {
    if (g.players[p].pairs < 0 || g.players[p].lapses < 0)
      return "player " + std::to_string(p + 1) + " has a negative count";
    pairs += g.players[p].pairs;
  }
  // Three tallies must agree: 6 matched cells need matchedPairs at 3, and pairs such as 2 and 1
  // among the players taking part.
  if (matched != 2 * g.matchedPairs)
    return std::to_string(matched) + " matched cells for " + std::to_string(g.matchedPairs) + " pairs";
  if (pairs != g.matchedPairs)
    return "the players hold " + std::to_string(pairs) + " pairs of " + std::to_string(g.matchedPairs);
  return "";
}

std::string BrokenPhase(const GameState& g) {
  if (g.phase != GamePhase::Over && g.phase != GamePhase::Ready && g.phase != GamePhase::Running)
    return "phase " + std::to_string(static_cast<int>(g.phase));
  if (g.elapsedSeconds < 0 || g.elapsedSeconds > 999)
    return "clock at " + std::to_string(g.elapsedSeconds);
  const bool complete = g.matchedPairs == PairCount(g.settings.boardSize);
  if (complete && (g.phase != GamePhase::Over || g.currentPlayer != -1))
    return "a complete game in phase " + std::to_string(static_cast<int>(g.phase)) +
           " with current player " + std::to_string(g.currentPlayer);
  // An unfinished game may be in any of the three phases, Over included, but its current player
  // must be an index from 0 to playerCount - 1.
  if (!complete && (g.currentPlayer < 0 || g.currentPlayer >= g.settings.playerCount))
    return "current player " + std::to_string(g.currentPlayer) + " in a game not complete";
  return "";
}

}  // namespace

// In this order: the later checks index the board by its size.
std::string BrokenGameInvariant(const GameState& game) {
  // The first broken rule is reported and the remaining checks are skipped. BrokenTurn also relies
  // on BrokenSettings having bounded playerCount, since it walks the players by it.
  std::string broken = BrokenSettings(game.settings);
  if (broken.empty()) broken = BrokenDeal(game);
  if (broken.empty()) broken = BrokenTurn(game);
  if (broken.empty()) broken = BrokenPhase(game);
  return broken;
}
