#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/computer_player.h"
#include "engine/deal.h"
#include "engine/rules.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

struct Move {
  std::int16_t column;
  std::int16_t row;
  bool operator==(const Move&) const = default;
};

// Two players on 6 x 6, both the computer's with a memory that draws chances.
Game DealtGame(std::uint32_t seed, ComputerMemory memory) {
  Game game = StartingGame();
  game.state.settings.boardSize = 6;
  game.state.settings.playerCount = 2;
  game.computer.playedByComputer[0] = game.computer.playedByComputer[1] = true;
  game.computer.memory = memory;
  SeedDeal(game, seed);
  StartNewGame(game);
  return game;
}

// One pick of the computer, noted as a local pick notes it; false once the game is over.
bool Step(Game& game, std::vector<Move>& moves) {
  if (game.state.phase == GamePhase::Over) return false;
  const ChosenCell cell = ChooseComputerPick(game);
  NoteBoardPress(game);
  const PickOutcome outcome = ApplyPick(game, cell.column, cell.row);
  NoteTileTurnedUp(game, cell.column, cell.row, outcome);
  moves.push_back({cell.column, cell.row});
  return true;
}

void PlayAlone(Game& game, std::vector<Move>& moves) {
  while (Step(game, moves)) {
  }
}

void ExpectSameGame(const Game& a, const Game& b) {
  EXPECT_TRUE(SameRecord(a.state, b.state));
  EXPECT_EQ(a.dealRandom, b.dealRandom);
  EXPECT_EQ(a.computerPlayers.chances, b.computerPlayers.chances);
  for (int player = 0; player < MaxPlayers; ++player)
    EXPECT_EQ(RememberedCountForTesting(a, player), RememberedCountForTesting(b, player));
}

// Games dealt from one seed and played in turns, each move of one between two of the other,
// end exactly as each would have alone, and the program's own game is never touched.
TEST_F(EngineTest, GamesSideBySideStayApartAndPlayAsAlone) {
  const GameState programBefore = gameState;
  Game perfect = DealtGame(7, ComputerMemory::Perfect);
  Game forgetful = DealtGame(7, ComputerMemory::Forgetful);
  ASSERT_TRUE(SameRecord(perfect.state, forgetful.state)) << "one seed, one deal";

  std::vector<Move> perfectMoves, forgetfulMoves;
  for (bool going = true; going;) {
    going = Step(perfect, perfectMoves);
    going = Step(forgetful, forgetfulMoves) | going;
  }
  EXPECT_NE(perfectMoves, forgetfulMoves) << "the two games were played differently";
  EXPECT_NE(perfect.state.players[0].pairs, 0);

  Game perfectAlone = DealtGame(7, ComputerMemory::Perfect);
  Game forgetfulAlone = DealtGame(7, ComputerMemory::Forgetful);
  std::vector<Move> perfectAloneMoves, forgetfulAloneMoves;
  PlayAlone(perfectAlone, perfectAloneMoves);
  PlayAlone(forgetfulAlone, forgetfulAloneMoves);
  EXPECT_EQ(perfectMoves, perfectAloneMoves);
  EXPECT_EQ(forgetfulMoves, forgetfulAloneMoves);
  ExpectSameGame(perfect, perfectAlone);
  ExpectSameGame(forgetful, forgetfulAlone);
  EXPECT_TRUE(SameRecord(gameState, programBefore));
}

}  // namespace
}  // namespace engine_test
