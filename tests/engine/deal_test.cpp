/*
 * Checks how a board is dealt from the random sequence: the exchange shuffle, the one seeding
 * before the first shuffle, the number of draws a deal takes and the cells that result. The tests
 * start from the fixture's fresh gameState with the next shuffle due to seed from tick value 1,
 * unless they set another seed themselves. A deal shuffles the face pool and then the cells from
 * one stream of numbers, and the pool keeps its new order for the next deal. Calling
 * deal_random::srand by hand takes effect only once that first seeding has been used up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "engine/random.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

using DealTest = EngineTest;

// Outlives a single test, so a test that counts steps sets it to 0 first.
int windowSteps = 0;
void CountWindowStep() { ++windowSteps; }

std::array<FaceId, FaceCount> FacesInOrder() {
  std::array<FaceId, FaceCount> faces{};
  std::iota(faces.begin(), faces.end(), FaceId{0});
  return faces;
}

// Takes a snapshot, because a later deal reorders gameState.facePool in place.
std::array<FaceId, FaceCount> CurrentPool() {
  std::array<FaceId, FaceCount> pool{};
  std::copy(std::begin(gameState.facePool), std::end(gameState.facePool), pool.begin());
  return pool;
}

TEST_F(DealTest, ShuffleExchangesFromTheLastElementDown) {
  // Seed 1 draws 41, 18467, 6334: 41 % 76, 18467 % 75 = 17, 6334 % 74 = 44.
  auto faces = FacesInOrder();
  ShuffleArray(faces.data(), FaceCount, sizeof(FaceId));
  // Position 41 still held face 41 when it was exchanged with the last element. The next two draws
  // also hit positions not yet touched, so the faces equal the drawn remainders.
  EXPECT_EQ(faces[75], 41);
  EXPECT_EQ(faces[74], 17);
  EXPECT_EQ(faces[73], 44);
  EXPECT_TRUE(std::is_permutation(faces.begin(), faces.end(), FacesInOrder().begin()));
}

TEST_F(DealTest, ShuffleMovesWholeElementsOfTheGivenSize) {
  std::array<std::uint64_t, FaceCount> wide{};
  // Repeats the index in all eight bytes; the highest, 75, still fits in one. An exchange that
  // moved only part of an element would leave mixed bytes and fail the permutation check.
  for (int i = 0; i < FaceCount; ++i) wide[i] = 0x0101010101010101ull * static_cast<unsigned>(i);
  const auto before = wide;
  ShuffleArray(wide.data(), FaceCount, sizeof(std::uint64_t));
  EXPECT_EQ(wide[75], before[41]);
  EXPECT_EQ(wide[74], before[17]);
  EXPECT_TRUE(std::is_permutation(wide.begin(), wide.end(), before.begin()));
}

TEST_F(DealTest, ShuffleOfNoneOrOneElementDrawsNothing) {
  // A count of 0 means the null pointer is not read, yet the call still uses up the pending
  // seeding. The shuffle of one element below therefore does not seed again.
  ShuffleArray(nullptr, 0, 2);  // seeds with 1
  FaceId one[1] = {7};
  ShuffleArray(one, 1, sizeof(FaceId));
  EXPECT_EQ(one[0], 7);
  EXPECT_EQ(deal_random::rand(), 41);  // still the first value after the seed
}

TEST_F(DealTest, SeedsOnceFromTheLow16BitsOfTheTickCount) {
  // The upper half 0x1234 must be dropped: the first pool then ends in 41, as with seed 1. Three
  // games reading the tick source once shows that later deals continue the same sequence.
  SeedNextShuffleFromTicks(0x12340001u);  // seeds as 1
  StartNewGame();
  EXPECT_EQ(gameState.facePool[75], 41);
  StartNewGame();
  StartNewGame();
  EXPECT_EQ(tickCalls, 1);
}

TEST_F(DealTest, SeedsWithZeroWithoutATickSource) {
  SetTickCountSource(nullptr);
  // SetUp left a tick source in place, so both steps are needed: remove the source, then make the
  // next shuffle seed again.
  ResetRandomSeedForTesting();
  auto faces = FacesInOrder();
  ShuffleArray(faces.data(), FaceCount, sizeof(FaceId));

  // The shuffle above has done the automatic seeding, so this explicit seed holds for the next
  // one.
  deal_random::srand(0);
  auto expected = FacesInOrder();
  ShuffleArray(expected.data(), FaceCount, sizeof(FaceId));
  EXPECT_EQ(faces, expected);
}

// Shuffling n elements takes n - 1 draws, as the last one left has nothing to exchange with. The
// 76 pool entries take 75 and the 16 cells of a 4 x 4 board take 15, together 90. For 36 cells it
// is 75 + 35 = 110, for 64 cells 75 + 63 = 138.
TEST_F(DealTest, DrawsOncePerExchangeOfThePoolAndOfTheCells) {
  const struct {
    std::int16_t boardSize;
    int draws;
  } cases[] = {{4, 90}, {6, 110}, {8, 138}};
  for (const auto& c : cases) {
    deal_random::srand(99);
    int expectedNext = 0;
    // Runs once more than the deal draws, so it ends on the value that must come next: the 91st
    // for the 4 x 4 board.
    for (int i = 0; i <= c.draws; ++i) expectedNext = deal_random::rand();

    SeedNextShuffleFromTicks(99);
    gameState.settings.boardSize = c.boardSize;
    DealBoard();
    EXPECT_EQ(deal_random::rand(), expectedNext) << "board " << c.boardSize;
  }
}

TEST_F(DealTest, EachDealShufflesThePoolLeftByTheLastOne) {
  DealBoard();
  const auto afterFirst = CurrentPool();
  ASSERT_NE(afterFirst, FacesInOrder());

  // Both uses of seed 2 start at the pool shuffle, which comes first in a deal. The cell shuffle
  // after it draws further numbers but does not alter the pool, so shuffling the saved copy gives
  // the same order.
  deal_random::srand(2);
  DealBoard();

  auto expected = afterFirst;
  deal_random::srand(2);
  ShuffleArray(expected.data(), FaceCount, sizeof(FaceId));
  EXPECT_EQ(CurrentPool(), expected);
}

TEST_F(DealTest, LaysThePairsDownTheColumns) {
  // The 4 x 4 board of seed 1, row by row from the top.
  const FaceId expected[4][4] = {
      {54, 51, 39, 2},
      {58, 2, 69, 25},
      {4, 51, 54, 25},
      {69, 4, 39, 58},
  };
  DealBoard();
  // The table above is written by rows while cellFace is indexed by column first, hence the
  // swapped indices.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(gameState.cellFace[column][row], expected[row][column])
          << "column " << column << " row " << row;
}

TEST_F(DealTest, DealsEachOfTheFirstPoolFacesOnTwoCellsAndLeavesTheRestAlone) {
  constexpr auto Untouched = static_cast<CellState>(7);
  // Lies above the 76 valid faces, so a cell still holding it was not dealt.
  constexpr FaceId UntouchedFace = 999;
  for (std::int16_t boardSize : {4, 6, 8}) {
    for (auto& column : gameState.cellState) std::fill(std::begin(column), std::end(column), Untouched);
    for (auto& column : gameState.cellFace) std::fill(std::begin(column), std::end(column), UntouchedFace);
    gameState.settings.boardSize = boardSize;
    DealBoard();

    const int pairs = boardSize * boardSize / 2;
    std::array<int, FaceCount> cellsShowing{};
    for (int column = 0; column < MaxBoardSize; ++column)
      for (int row = 0; row < MaxBoardSize; ++row) {
        const bool onBoard = column < boardSize && row < boardSize;
        if (!onBoard) {
          EXPECT_EQ(gameState.cellState[column][row], Untouched);
          EXPECT_EQ(gameState.cellFace[column][row], UntouchedFace);
          continue;
        }
        EXPECT_EQ(gameState.cellState[column][row], CellState::HiddenUnseen);
        // Must stop the test on failure, since the face is the index into cellsShowing on the next
        // line.
        ASSERT_LT(gameState.cellFace[column][row], FaceCount);
        ++cellsShowing[gameState.cellFace[column][row]];
      }
    // Reads the pool after the deal, when its first entries are the faces in use. On a 4 x 4 board
    // entries 0 to 7 show on two cells and the other 68 on none.
    for (int i = 0; i < FaceCount; ++i)
      EXPECT_EQ(cellsShowing[gameState.facePool[i]], i < pairs ? 2 : 0)
          << "board " << boardSize << ", pool entry " << i;
  }
}

TEST_F(DealTest, NewGameStartsAfreshAfterAnAbandonedTurn) {
  windowSteps = 0;
  SetDealWindowStep(CountWindowStep);

  // With two players only entries 0 and 1 of players are cleared. The values below describe a turn
  // broken off after its first pick, each different from what a new game sets.
  gameState.settings.playerCount = 2;
  gameState.phase = GamePhase::Running;
  gameState.currentPlayer = 1;
  gameState.firstPickPending = 0;
  gameState.firstPickColumn = 2;
  gameState.firstPickRow = 3;
  gameState.matchedPairs = 3;
  gameState.pendingLapses = 1;
  gameState.elapsedSeconds = 120;
  gameState.players[0] = {2, 1};
  gameState.players[1] = {1, 4};
  gameState.players[2] = {5, 6};  // not in this game: kept

  StartNewGame();
  EXPECT_EQ(gameState.phase, GamePhase::Ready);
  EXPECT_EQ(gameState.currentPlayer, 0);
  EXPECT_TRUE(gameState.firstPickPending);
  EXPECT_EQ(gameState.firstPickColumn, -1);
  EXPECT_EQ(gameState.firstPickRow, -1);
  EXPECT_EQ(gameState.matchedPairs, 0);
  EXPECT_EQ(gameState.pendingLapses, 0);
  EXPECT_EQ(gameState.elapsedSeconds, 0);
  const std::pair<int, int> expectedStats[] = {{0, 0}, {0, 0}, {5, 6}};
  for (int player = 0; player < 3; ++player) {
    EXPECT_EQ(gameState.players[player].pairs, expectedStats[player].first) << player;
    EXPECT_EQ(gameState.players[player].lapses, expectedStats[player].second) << player;
  }
  EXPECT_EQ(windowSteps, 1);
}

}  // namespace
}  // namespace engine_test
