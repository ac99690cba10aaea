/*
 * Plays one scripted game of six turns and checks the state after each pick or pass. A table row
 * gives the action, the expected outcome and the running totals, and the loop feeds it to
 * ApplyPick or ApplyPass. The rows share one gameState and build on each other, so changing or
 * moving one alters what later rows must expect. The final checks cover cells that the rows do not
 * look at when they change, such as the first pick of a missed turn.
 */
#include <gtest/gtest.h>

#include "engine/rules.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

using TurnSequenceTest = EngineTest;

// Two players on a hand-dealt 4 x 4 board. Cells are named by face and number:
// A1 = (0, 0), A2 = (0, 1), B1 = (1, 0), B2 = (1, 1), C1 = (2, 0), C2 = (2, 1), D1 = (3, 0).
TEST_F(TurnSequenceTest, MarksAndLapsesOverSixTurns) {
  DealByHand(2, {"ABCD", "ABCD", "EFGH", "EFGH"});

  // The last four fields hold the state after the step. The pending lapses are the marks of the
  // current turn, and the two lapse counts are totals since the deal.
  struct Step {
    const char* what;
    bool pass;
    std::int16_t column, row;  // the pick, or for a pass the first pick it gives up
    PickKind kind;             // of a pick
    std::int16_t player, nextPlayer;
    CellState cellAfter;
    std::int16_t pendingLapses;
    std::int16_t lapses0, lapses1;
  };
  using enum CellState;
  using enum PickKind;
  // Marks add up within a turn, but a miss or a pass charges one lapse at most and a match charges
  // none. In turn 5 the fresh D1 brings no mark; the seen C1 brings one for being turned up and
  // one for the mismatch, and player 1 goes from 1 lapse to 2. In turn 3 the mark for A1 is
  // dropped when A2 matches.
  const Step steps[] = {
      {"1: player 0 turns up A1", false, 0, 0, PickFirst, 0, 0, OpenNew, 0, 0, 0},
      {"1: B1 misses without a mark", false, 1, 0, PickMissed, 0, 1, HiddenSeen, 0, 0, 0},
      {"2: player 1 turns up B2, B1 was seen", false, 1, 1, PickFirst, 1, 1, OpenNew, 1, 0, 0},
      {"2: C1 misses, the mark costs a lapse", false, 2, 0, PickMissed, 1, 0, HiddenSeen, 0, 0, 1},
      {"3: player 0 turns up A1 again", false, 0, 0, PickFirst, 0, 0, OpenSeen, 1, 0, 1},
      {"3: A2 matches, the mark is cleared", false, 0, 1, PickMatched, 0, 0, Matched, 0, 0, 1},
      {"4: player 0 turns up C2, C1 was seen", false, 2, 1, PickFirst, 0, 0, OpenNew, 1, 0, 1},
      {"4: player 0 passes and pays the lapse", true, 2, 1, PickIgnored, 0, 1, HiddenSeen, 0, 1, 1},
      {"5: player 1 turns up D1", false, 3, 0, PickFirst, 1, 1, OpenNew, 0, 1, 1},
      {"5: seen C1 misses, two marks, one lapse", false, 2, 0, PickMissed, 1, 0, HiddenSeen, 0, 1, 2},
      {"6: player 0 turns up seen B1", false, 1, 0, PickFirst, 0, 0, OpenSeen, 1, 1, 2},
      {"6: seen B2 matches, no lapse", false, 1, 1, PickMatched, 0, 0, Matched, 0, 1, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // A pass returns no pick kind, so the PickIgnored in its row is not compared.
    if (step.pass) {
      const PassOutcome outcome = ApplyPass();
      EXPECT_EQ(outcome.player, step.player);
      EXPECT_EQ(outcome.nextPlayer, step.nextPlayer);
    } else {
      const PickOutcome outcome = ApplyPick(step.column, step.row);
      EXPECT_EQ(outcome.kind, step.kind);
      EXPECT_EQ(outcome.player, step.player);
      EXPECT_EQ(outcome.nextPlayer, step.nextPlayer);
      EXPECT_FALSE(outcome.gameOver);
    }
    EXPECT_EQ(gameState.currentPlayer, step.nextPlayer);
    // On a pass the row's cell is the first pick given up, which must be face down again.
    EXPECT_EQ(gameState.cellState[step.column][step.row], step.cellAfter);
    EXPECT_EQ(gameState.pendingLapses, step.pendingLapses);
    EXPECT_EQ(gameState.players[0].lapses, step.lapses0);
    EXPECT_EQ(gameState.players[1].lapses, step.lapses1);
  }

  EXPECT_EQ(gameState.players[0].pairs, 2);
  EXPECT_EQ(gameState.players[1].pairs, 0);
  EXPECT_EQ(gameState.matchedPairs, 2);
  // The last step was a match, so the next pick opens a new turn.
  EXPECT_TRUE(gameState.firstPickPending);
  for (auto [column, row] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}})
    EXPECT_EQ(gameState.cellState[column][row], CellState::Matched);
  for (auto [column, row] : {std::pair{2, 0}, {2, 1}, {3, 0}})
    EXPECT_EQ(gameState.cellState[column][row], CellState::HiddenSeen);
  // D1 was shown in turn 5, but that does not mark its partner D2, which nobody has turned up.
  EXPECT_EQ(gameState.cellState[3][1], CellState::HiddenUnseen);
}

}  // namespace
}  // namespace engine_test
