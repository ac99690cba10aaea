/*
 * Checks the turn rules where a pick, a pass or a press has a special result: ignored input,
 * lapses charged or spared, a lone player and the end of the game. The tests deal a board, drive
 * it through ApplyPick, ApplyPass and NoteBoardPress, and read both the returned outcome and the
 * shared gameState. Where input must have no effect, a copy of the record taken beforehand is
 * compared byte by byte. The order of the calls matters, since each pick depends on which cells
 * earlier turns have shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/rules.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

// A1 = (0, 0), A2 = (0, 1), B1 = (1, 0), B2 = (1, 1), C1 = (2, 0).
class RulesTest : public EngineTest {
 protected:
  // Puts partners one below the other: (c, 0) matches (c, 1) and (c, 2) matches (c, 3). Two picks
  // side by side in a row therefore miss.
  static void DealSmallBoard(std::int16_t playerCount) {
    DealByHand(playerCount, {"ABCD", "ABCD", "EFGH", "EFGH"});
  }
  // An ignored pick names the same player twice, as the turn does not move on.
  static void ExpectIgnored(PickOutcome outcome, std::int16_t player) {
    EXPECT_EQ(outcome.kind, PickKind::PickIgnored);
    EXPECT_EQ(outcome.player, player);
    EXPECT_EQ(outcome.nextPlayer, player);
    EXPECT_FALSE(outcome.gameOver);
  }
};

TEST_F(RulesTest, PicksOnFaceUpCellsOrOffTheBoardChangeNothing) {
  // Cells beyond the 4 x 4 board face down, as an abandoned 8 x 8 game leaves them.
  for (auto& column : gameState.cellState)
    std::fill(std::begin(column), std::end(column), CellState::HiddenUnseen);
  // Has to follow the fill above: a deal writes only the cells on its board, so the others stay
  // face down.
  DealSmallBoard(2);
  ApplyPick(0, 0);
  ApplyPick(0, 1);  // A1 and A2 matched
  ApplyPick(1, 0);  // B1 is the pending first pick
  const GameState before = gameState;
  // The first three are the matched pair and the open first pick. Cells such as (4, 0), (0, 4) and
  // (7, 7) exist in the record and lie face down, so only the board size rules them out. The last
  // entry tries the ends of the 16-bit range.
  const std::pair<std::int16_t, std::int16_t> cells[] = {
      {0, 0}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}, {4, 0}, {0, 4}, {7, 7}, {8, 8}, {-32768, 32767}};
  for (auto [column, row] : cells) {
    SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
    ExpectIgnored(ApplyPick(column, row), 0);
    EXPECT_TRUE(SameRecord(gameState, before));
  }
}

TEST_F(RulesTest, NothingIsPlayedOnceTheClockHasRunOut) {
  DealSmallBoard(2);
  NoteBoardPress();
  ApplyPick(1, 0);
  gameState.phase = GamePhase::Over;  // as the clock leaves it, first pick face up
  const GameState before = gameState;

  // B2 is the partner of the open B1, so this pick would have matched in a running game.
  ExpectIgnored(ApplyPick(1, 1), 0);
  const PassOutcome pass = ApplyPass();
  NoteBoardPress();
  EXPECT_EQ(pass.player, 0);
  EXPECT_EQ(pass.nextPlayer, 0);
  EXPECT_TRUE(SameRecord(gameState, before));
  EXPECT_EQ(gameState.cellState[1][0], CellState::OpenNew);
}

TEST_F(RulesTest, PassWithoutAFirstPickChangesNothing) {
  DealSmallBoard(3);
  // The miss comes first so that the player to move is 1, which tells a kept turn from a reset to
  // player 0.
  ApplyPick(0, 0);
  ApplyPick(1, 0);  // a miss: player 1 is to move, no first pick
  const GameState before = gameState;
  const PassOutcome pass = ApplyPass();
  EXPECT_EQ(pass.player, 1);
  EXPECT_EQ(pass.nextPlayer, 1);
  EXPECT_TRUE(SameRecord(gameState, before));
}

// A first pick is marked if its own cell or its partner has been seen before, and passing turns
// the mark into a lapse. In the second case player 0 has shown A2, so player 1 turning up the
// fresh A1 pays 1. In the first case neither C1 nor C2 has been shown, so the pass is free.
TEST_F(RulesTest, PassChargesTheLapseOfTheFirstPicksMark) {
  const struct {
    const char* what;
    std::pair<int, int> missedFirst, missedSecond;  // player 0's turn
    std::pair<int, int> passed;                      // player 1's first pick
    int lapses;
  } cases[] = {
      {"a fresh cell", {0, 0}, {1, 0}, {2, 0}, 0},
      {"a cell whose partner was seen", {0, 1}, {1, 0}, {0, 0}, 1},
      {"a cell seen before", {0, 0}, {1, 0}, {0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Dealing anew clears the lapses and the seen marks, so the cases do not add up.
    DealSmallBoard(2);
    ApplyPick(c.missedFirst.first, c.missedFirst.second);
    ApplyPick(c.missedSecond.first, c.missedSecond.second);
    ASSERT_EQ(ApplyPick(c.passed.first, c.passed.second).kind, PickKind::PickFirst);

    const PassOutcome pass = ApplyPass();
    EXPECT_EQ(pass.player, 1);
    EXPECT_EQ(pass.nextPlayer, 0);
    EXPECT_EQ(gameState.players[1].lapses, c.lapses);
    EXPECT_EQ(gameState.pendingLapses, 0);
    EXPECT_TRUE(gameState.firstPickPending);
    EXPECT_EQ(gameState.cellState[c.passed.first][c.passed.second], CellState::HiddenSeen);
  }
}

TEST_F(RulesTest, OnePlayerKeepsTheTurnAndPaysOneLapseATurnAtMost) {
  DealSmallBoard(1);
  PickOutcome miss = ApplyPick(0, 0);
  miss = ApplyPick(1, 0);
  EXPECT_EQ(miss.kind, PickKind::PickMissed);
  // With one player the turn comes back to player 0, even after a miss. This first miss is free
  // but leaves both cells seen for the next turn.
  EXPECT_EQ(miss.nextPlayer, 0);
  EXPECT_EQ(gameState.players[0].lapses, 0);

  // Both cells seen before: three marks (two reveals, one seen mismatch), one lapse.
  ApplyPick(0, 0);
  miss = ApplyPick(1, 0);
  EXPECT_EQ(miss.kind, PickKind::PickMissed);
  EXPECT_EQ(miss.player, 0);
  EXPECT_EQ(miss.nextPlayer, 0);
  EXPECT_EQ(gameState.players[0].lapses, 1);
  EXPECT_EQ(gameState.pendingLapses, 0);
}

TEST_F(RulesTest, ASecondPickDoesNotPayForItsPartnerHavingBeenSeen) {
  DealSmallBoard(1);
  ApplyPick(0, 0);
  ApplyPick(1, 0);  // B1 seen
  // C1 and its partner are both unseen, so the first pick brings no mark. Were B2 picked first, B1
  // having been seen would count.
  ApplyPick(2, 0);
  EXPECT_EQ(ApplyPick(1, 1).kind, PickKind::PickMissed);  // fresh B2 as the second pick
  EXPECT_EQ(gameState.players[0].lapses, 0);
}

// The two calls are independent: ApplyPick leaves the phase at Ready, and NoteBoardPress moves it
// to Running. A second press has no further effect.
TEST_F(RulesTest, APickInReadyIsPlayedAndOnlyAPressStartsTheClock) {
  DealSmallBoard(1);
  EXPECT_EQ(ApplyPick(0, 0).kind, PickKind::PickFirst);
  EXPECT_EQ(gameState.phase, GamePhase::Ready);
  NoteBoardPress();
  EXPECT_EQ(gameState.phase, GamePhase::Running);
  NoteBoardPress();
  EXPECT_EQ(gameState.phase, GamePhase::Running);
}

TEST_F(RulesTest, TheLastPairEndsTheGame) {
  for (std::int16_t boardSize : {4, 6, 8}) {
    SCOPED_TRACE(testing::Message() << "board " << boardSize);
    gameState.settings.boardSize = boardSize;
    gameState.settings.playerCount = 2;
    StartNewGame();
    NoteBoardPress();

    const int pairs = boardSize * boardSize / 2;
    PickOutcome last{};
    for (int pair = 0; pair < pairs; ++pair) {
      // The first entries of the pool are the faces on the board, so this goes through all of
      // them: 8, 18 or 32 pairs.
      const FaceId face = gameState.facePool[pair];
      for (int column = 0; column < boardSize; ++column)
        for (int row = 0; row < boardSize; ++row)
          if (gameState.cellFace[column][row] == face)
            last = ApplyPick(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
      ASSERT_EQ(last.kind, PickKind::PickMatched);
      // Each match before the last leaves the turn with player 0, so player 1 never moves.
      if (pair < pairs - 1) {
        EXPECT_FALSE(last.gameOver);
        EXPECT_EQ(last.nextPlayer, 0);
      }
    }
    EXPECT_TRUE(last.gameOver);
    EXPECT_EQ(last.player, 0);
    // After the last pair there is no next player. The value -1 also stays in currentPlayer, and
    // the pass below reports it for both players.
    EXPECT_EQ(last.nextPlayer, -1);
    EXPECT_EQ(gameState.matchedPairs, pairs);
    EXPECT_EQ(gameState.players[0].pairs, pairs);
    EXPECT_EQ(gameState.currentPlayer, -1);
    EXPECT_EQ(gameState.phase, GamePhase::Over);

    NoteBoardPress();
    EXPECT_EQ(gameState.phase, GamePhase::Over);
    const PassOutcome pass = ApplyPass();
    EXPECT_EQ(pass.player, -1);
    EXPECT_EQ(pass.nextPlayer, -1);
  }
}

}  // namespace
}  // namespace engine_test
