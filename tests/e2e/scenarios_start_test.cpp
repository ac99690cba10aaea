// Scenario: the game as it opens with no settings file.
#include "e2e/game/game_test.h"
#include "e2e/game/start_screen.h"

namespace e2e::game {
namespace {

class StartScenario : public GameTest {};

TEST_F(StartScenario, OpensFittedWithPatternFramesBacksAndAStillClock) {
  std::unique_ptr<GameSession> game = StartGame();
  ASSERT_TRUE(game);
  ASSERT_NO_FATAL_FAILURE(CheckStartScreen(*game, true)) << game->Describe();
  EXPECT_FALSE(game->Program().Poll()) << game->Describe();
}

}  // namespace
}  // namespace e2e::game
