// Soak: clicks on face-down tiles at a quick player's pace (QuickPlayer), and not one of them
// may go unanswered. BEMAZE_SOAK_CLICKS sets the number of clicks (250, what a test run can
// spare; 2000 for the whole soak), BEMAZE_SOAK_SEED repeats a run's timing.
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "e2e/game/game_test.h"
#include "e2e/game/quick_player.h"

namespace e2e::game {
namespace {

unsigned EnvironmentNumber(const char* name, unsigned otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : otherwise;
}

class ClickSoak : public GameTest {};

TEST_F(ClickSoak, NoClickOnATileIsLost) {
  GameStart start;
  // Sound off: the notes of a pair would only add seconds.
  start.soundOff = true;
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  const unsigned seed = EnvironmentNumber("BEMAZE_SOAK_SEED", std::random_device{}());
  const int wanted = static_cast<int>(EnvironmentNumber("BEMAZE_SOAK_CLICKS", 250));
  std::cout << "click soak: " << wanted << " clicks, BEMAZE_SOAK_SEED=" << seed << std::endl;
  QuickPlayer player(*game, seed);
  const auto began = std::chrono::steady_clock::now();
  while (player.Clicks() < wanted) {
    if (player.LastPairLeft()) {
      ASSERT_TRUE(player.NewGame()) << game->Describe();
    }
    ASSERT_TRUE(player.PlayTurn()) << game->Describe();
  }
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count();
  std::cout << "click soak: " << player.Clicks() << " clicks in " << seconds << " s, " << player.ClicksAhead()
            << " of them while the previous tile still turned, " << player.Lost().size() << " lost" << std::endl;
  EXPECT_TRUE(player.Lost().empty()) << player.Lost().size() << " of " << player.Clicks()
                                     << " clicks turned nothing up, the first: " << player.Lost().front();
}

}  // namespace
}  // namespace e2e::game
