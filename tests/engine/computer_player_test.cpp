#include "engine/computer_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/deal.h"
#include "engine/random.h"
#include "engine/rules.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

using Cell = std::pair<int, int>;  // column, row

class ComputerPlayerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    computerSettings = DefaultComputerSettings;
  }
  void TearDown() override {
    computerSettings = DefaultComputerSettings;
    EngineTest::TearDown();
  }

  // Player 1 of two is the computer's.
  static void ComputerSecond(ComputerMemory memory) {
    computerSettings.playedByComputer[1] = true;
    computerSettings.memory = memory;
  }
  // Anyone turned the cell up as a turn's first tile.
  static void Sight(Cell cell) {
    NoteTileTurnedUp(static_cast<std::int16_t>(cell.first), static_cast<std::int16_t>(cell.second),
                     {PickKind::PickFirst, 0, 0, false});
  }
  static std::set<Cell> Remembered(int player) {
    std::set<Cell> cells;
    for (int c = 0; c < CellsPerSide(); ++c)
      for (int r = 0; r < CellsPerSide(); ++r)
        if (RemembersCellForTesting(player, c, r)) cells.insert({c, r});
    return cells;
  }
  static Cell Chosen() {
    const ChosenCell chosen = ChooseComputerPick();
    return {chosen.column, chosen.row};
  }
};

TEST_F(ComputerPlayerTest, OnlyPlayersOfAGameOfTwoOrMoreAreTheComputers) {
  computerSettings.playedByComputer[0] = computerSettings.playedByComputer[2] = true;
  DealByHand(1, {"AB", "AB"});
  EXPECT_FALSE(PlayedByComputer(0)) << "the one-player game stays the person's";
  EXPECT_FALSE(IsComputerTurn());
  DealByHand(2, {"AB", "AB"});
  EXPECT_TRUE(PlayedByComputer(0));
  EXPECT_FALSE(PlayedByComputer(1));
  EXPECT_FALSE(PlayedByComputer(2)) << "a slot beyond the players in the game";
  EXPECT_TRUE(IsComputerTurn());
  gameState.phase = GamePhase::Over;
  EXPECT_FALSE(IsComputerTurn());
}

// Each sighting is remembered with the model's chance, the memory keeps the model's number of
// latest cells, and a cell seen again counts as its latest sighting.
TEST_F(ComputerPlayerTest, EachMemoryRemembersWithItsChanceAndKeepsItsLatestCells) {
  struct Model {
    ComputerMemory memory;
    double chance;
    std::size_t kept;
  };
  for (const Model& m : {Model{ComputerMemory::Perfect, 1.0, 64}, Model{ComputerMemory::Good, 0.8, 16},
                         Model{ComputerMemory::Forgetful, 0.5, 6}}) {
    SCOPED_TRACE(static_cast<int>(m.memory));
    ComputerSecond(m.memory);
    DealByHand(2, {"ABCDEFGH", "ABCDEFGH", "IJKLMNOP", "IJKLMNOP", "QRSTUVWX", "QRSTUVWX",
                   "YZ[\\]^_`", "YZ[\\]^_`"});
    std::deque<Cell> expected;  // the latest remembered cells, oldest first
    int remembered = 0;
    constexpr int Sightings = 3000;
    for (int i = 0; i < Sightings; ++i) {
      const Cell cell{(i * 7) % 8, (i * 5 + i / 8) % 8};
      Sight(cell);
      if (!RemembersCellForTesting(1, cell.first, cell.second)) continue;
      ++remembered;
      std::erase(expected, cell);
      expected.push_back(cell);
      if (expected.size() > m.kept) expected.pop_front();
    }
    EXPECT_EQ(Remembered(1), std::set<Cell>(expected.begin(), expected.end()));
    EXPECT_EQ(Remembered(1).size(), m.kept);
    EXPECT_NEAR(static_cast<double>(remembered) / Sightings, m.chance, 0.03);
    EXPECT_TRUE(Remembered(0).empty()) << "the person's slot remembers nothing";
  }
}

// A switch to a smaller memory in the middle of a game keeps only the latest cells.
TEST_F(ComputerPlayerTest, ASmallerMemoryKeepsOnlyItsLatestCells) {
  ComputerSecond(ComputerMemory::Perfect);
  DealByHand(2, {"ABCD", "ABCD", "EFGH", "EFGH"});
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) Sight({column, row});
  ASSERT_EQ(Remembered(1).size(), 16u);
  computerSettings.memory = ComputerMemory::Forgetful;
  for (int tries = 0; tries < 50 && Remembered(1).size() > 6; ++tries) Sight({0, 0});
  EXPECT_EQ(Remembered(1), (std::set<Cell>{{3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 0}}));
}

TEST_F(ComputerPlayerTest, AMatchedPairAndANewDealAreForgotten) {
  ComputerSecond(ComputerMemory::Perfect);
  DealByHand(2, {"ABCD", "ABCD", "EFGH", "EFGH"});
  for (Cell cell : {Cell{0, 0}, Cell{1, 0}, Cell{0, 1}}) Sight(cell);
  ASSERT_EQ(Remembered(1).size(), 3u);
  gameState.firstPickColumn = 0;
  gameState.firstPickRow = 0;
  NoteTileTurnedUp(0, 1, {PickKind::PickMatched, 0, 0, false});
  EXPECT_EQ(Remembered(1), (std::set<Cell>{{1, 0}}));
  NoteTileTurnedUp(2, 2, {PickKind::PickIgnored, 0, 0, false});
  EXPECT_EQ(Remembered(1).size(), 1u) << "an ignored pick shows nothing";
  StartNewGame();
  EXPECT_TRUE(Remembered(1).empty());
}

// What a Perfect memory picks on a hand-dealt board, with a few cells seen, some matched and
// perhaps a first tile up. Any of the allowed cells may come (the choice is at random).
TEST_F(ComputerPlayerTest, PicksByTheRules) {
  struct Case {
    const char* what;
    std::vector<Cell> seen;
    std::vector<Cell> matched;
    bool firstTileUp;  // (0, 0) is up as the turn's first tile
    std::set<Cell> allowed;
  };
  // Faces:  A B C D      row 0
  //         A B C D      row 1
  //         E F G H      row 2
  //         E F G H      row 3
  const std::set<Cell> all = [] {
    std::set<Cell> cells;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) cells.insert({c, r});
    return cells;
  }();
  auto allBut = [&](std::set<Cell> left) {
    std::set<Cell> cells = all;
    for (Cell c : left) cells.erase(c);
    return cells;
  };
  const Case cases[] = {
      {"first: a pair it knows", {{1, 0}, {2, 0}, {1, 1}}, {}, false, {{1, 0}, {1, 1}}},
      {"first: two pairs it knows", {{1, 0}, {1, 1}, {3, 2}, {3, 3}}, {}, false,
       {{1, 0}, {1, 1}, {3, 2}, {3, 3}}},
      {"first: a matched pair is no pair it knows", {{1, 0}, {1, 1}, {2, 0}}, {{1, 0}, {1, 1}},
       false, allBut({{1, 0}, {1, 1}, {2, 0}})},
      {"first: no pair known, a cell not seen", {{0, 0}, {1, 0}, {2, 2}}, {}, false,
       allBut({{0, 0}, {1, 0}, {2, 2}})},
      {"first: nothing seen, any cell", {}, {}, false, all},
      {"second: the partner it remembers", {{2, 0}, {0, 1}, {3, 3}}, {}, true, {{0, 1}}},
      {"second: partner not seen, a cell not seen", {{2, 0}, {3, 3}}, {}, true,
       allBut({{0, 0}, {2, 0}, {3, 3}})},  // the partner among them
  };
  ComputerSecond(ComputerMemory::Perfect);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DealByHand(2, {"ABCD", "ABCD", "EFGH", "EFGH"});
    gameState.currentPlayer = 1;
    for (Cell cell : c.seen) Sight(cell);
    for (Cell cell : c.matched) gameState.cellState[cell.first][cell.second] = CellState::Matched;
    if (c.firstTileUp) {
      ASSERT_EQ(ApplyPick(0, 0).kind, PickKind::PickFirst);
    }
    std::set<Cell> chosen;
    for (int i = 0; i < 200; ++i) chosen.insert(Chosen());
    EXPECT_EQ(chosen, c.allowed) << "only allowed cells, and each of them in 200 draws";
  }
}

// Every player is the computer's; the picks of the whole game, in order.
std::vector<Cell> PlayComputersOnly(int boardSize, int players, ComputerMemory memory) {
  gameState = StartingGameState();
  computerSettings = DefaultComputerSettings;
  computerSettings.memory = memory;
  for (int p = 0; p < players; ++p) computerSettings.playedByComputer[p] = true;
  gameState.settings.boardSize = static_cast<std::int16_t>(boardSize);
  gameState.settings.playerCount = static_cast<std::int16_t>(players);
  StartNewGame();
  std::vector<Cell> picks;
  while (gameState.phase != GamePhase::Over && picks.size() < 10000) {
    EXPECT_TRUE(IsComputerTurn());
    const ChosenCell chosen = ChooseComputerPick();
    const PickOutcome outcome = ApplyPick(chosen.column, chosen.row);
    EXPECT_NE(outcome.kind, PickKind::PickIgnored) << "it picks only face-down tiles";
    NoteTileTurnedUp(chosen.column, chosen.row, outcome);
    picks.push_back({chosen.column, chosen.row});
  }
  return picks;
}

int TotalLapses() {
  int lapses = 0;
  for (int p = 0; p < gameState.settings.playerCount; ++p) lapses += gameState.players[p].lapses;
  return lapses;
}

TEST_F(ComputerPlayerTest, APerfectMemoryNeverLapsesAndEveryGameEnds) {
  int forgetfulLapses = 0;
  for (std::uint32_t seed : {1u, 77u, 4242u, 65535u}) {
    for (int side : {4, 6, 8}) {
      for (int players : {2, 3, 6}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << side << "x" << side << ", "
                                        << players << " players");
        SeedNextShuffleFromTicks(seed);
        PlayComputersOnly(side, players, ComputerMemory::Perfect);
        EXPECT_EQ(gameState.phase, GamePhase::Over);
        EXPECT_EQ(gameState.matchedPairs, PairCount(side));
        EXPECT_EQ(TotalLapses(), 0);
        PlayComputersOnly(side, players, ComputerMemory::Forgetful);
        EXPECT_EQ(gameState.matchedPairs, PairCount(side));
        forgetfulLapses += TotalLapses();
      }
    }
  }
  EXPECT_GT(forgetfulLapses, 0) << "a forgetful memory does lapse, so the rules were put to it";
}

TEST_F(ComputerPlayerTest, TheSameSeedGivesTheSameGame) {
  SeedNextShuffleFromTicks(1234);
  const std::vector<Cell> first = PlayComputersOnly(6, 3, ComputerMemory::Good);
  const GameState end = gameState;
  SeedNextShuffleFromTicks(1234);
  EXPECT_EQ(PlayComputersOnly(6, 3, ComputerMemory::Good), first);
  EXPECT_TRUE(SameRecord(gameState, end));
  SeedNextShuffleFromTicks(1235);
  EXPECT_NE(PlayComputersOnly(6, 3, ComputerMemory::Good), first);
}

// The deals of a seed are the same whoever played: the computer's chances draw nothing from
// the deal's generator, whether it only saw tiles or played a whole game.
TEST_F(ComputerPlayerTest, TheDealsOfASeedAreTheSameWhoeverPlayed) {
  // The second deal of a run from seed 99, after the first deal of 6x6 for two went so.
  auto secondDeal = [](const std::function<void()>& firstGame) {
    SeedNextShuffleFromTicks(99);
    gameState = StartingGameState();
    computerSettings = DefaultComputerSettings;
    gameState.settings.boardSize = 6;
    gameState.settings.playerCount = 2;
    firstGame();
    StartNewGame();
    return gameState;
  };
  GameState firstDeal{};
  const GameState peopleOnly = secondDeal([&] {
    StartNewGame();
    firstDeal = gameState;
  });
  const GameState sightings = secondDeal([] {
    computerSettings.playedByComputer[1] = true;
    StartNewGame();
    for (int row = 0; row < 6; ++row) Sight({0, row});
  });
  const GameState wholeGame = secondDeal([] { PlayComputersOnly(6, 2, ComputerMemory::Good); });
  ASSERT_NE(std::memcmp(peopleOnly.cellFace, firstDeal.cellFace, sizeof firstDeal.cellFace), 0);
  EXPECT_EQ(std::memcmp(sightings.cellFace, peopleOnly.cellFace, sizeof firstDeal.cellFace), 0)
      << "after a computer saw tiles";
  EXPECT_EQ(std::memcmp(wholeGame.cellFace, peopleOnly.cellFace, sizeof firstDeal.cellFace), 0)
      << "after computers played a whole game";
}


// The computer chooses from what every player saw: at each of its picks in a game, the same
// game with the faces of every tile never turned up shuffled among themselves brings the same
// choice.
TEST_F(ComputerPlayerTest, ChoosesOnlyFromWhatEveryPlayerSaw) {
  Game game = StartingGame();
  game.state.settings.boardSize = 6;
  game.state.settings.playerCount = 2;
  game.computer.playedByComputer[0] = game.computer.playedByComputer[1] = true;
  game.computer.memory = ComputerMemory::Good;
  SeedDeal(game, 41);
  StartNewGame(game);
  std::uint32_t shuffle = 7;
  int compared = 0;
  while (game.state.phase != GamePhase::Over) {
    Game hidden = game;
    std::vector<std::pair<int, int>> unseen;
    for (int c = 0; c < 6; ++c)
      for (int r = 0; r < 6; ++r)
        if (game.state.cellState[c][r] == CellState::HiddenUnseen) unseen.push_back({c, r});
    for (int n = static_cast<int>(unseen.size()); n >= 2; --n) {
      const auto [c1, r1] = unseen[NextRandom(shuffle) % n];
      const auto [c2, r2] = unseen[n - 1];
      std::swap(hidden.state.cellFace[c1][r1], hidden.state.cellFace[c2][r2]);
    }
    const ChosenCell chosen = ChooseComputerPick(game);
    const ChosenCell chosenUnseeing = ChooseComputerPick(hidden);
    ASSERT_EQ(chosen.column, chosenUnseeing.column);
    ASSERT_EQ(chosen.row, chosenUnseeing.row);
    compared += unseen.size() > 2;
    const PickOutcome outcome = ApplyPick(game, chosen.column, chosen.row);
    NoteTileTurnedUp(game, chosen.column, chosen.row, outcome);
  }
  EXPECT_GT(compared, 10) << "choices made with faces still unseen";
}

}  // namespace
}  // namespace engine_test
