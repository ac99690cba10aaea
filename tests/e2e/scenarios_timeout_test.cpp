// Scenario: the clock runs out. A test hook starts every deal at 998 seconds; two ticks later
// the game ends with "Time out?", and the board takes no more picks until a new deal.
#include "e2e/game/endings.h"
#include "e2e/game/game_test.h"

namespace e2e::game {
namespace {

// A pick that the game took would show its first flip frame within this.
constexpr Milliseconds PickShows{800};

class TimeOutScenario : public GameTest {};

TEST_F(TimeOutScenario, At999TheGameStopsAndIgnoresPicks) {
  GameStart start;
  start.environment = {{"BEMAZE_TEST_ELAPSED", "998"}};
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  auto clock = [&] {
    const std::optional<Image> shot = game->Shot();
    return shot ? game->Clock(*shot) : -1;
  };
  EXPECT_EQ(clock(), 998);

  ASSERT_TRUE(game->ClickCell(0, 0));  // the press starts the clock, the release picks
  ASSERT_TRUE(game->WaitForFace(0, 0));
  ASSERT_TRUE(WaitUntil([&] { return clock() == 999; }, Milliseconds(3000))) << game->Describe();
  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(*game, "Time out?", "Return"));

  // What the box covered is drawn again a moment after it goes.
  EXPECT_EQ(game->ShownClock(), 999);
  EXPECT_TRUE(game->WaitForFace(0, 0)) << "the pending first pick stays face up";
  const std::optional<Image> over = game->Shot();
  ASSERT_TRUE(over);
  EXPECT_EQ(game->Lapses(*over, 0), -1) << "the lapses stay hidden after a time-out";
  ASSERT_TRUE(game->ClickCell(1, 1));
  EXPECT_FALSE(WaitUntil([&] {
    const std::optional<Image> shot = game->Shot();
    return shot && game->Tile(*shot, 1, 1) != "T0";
  }, PickShows)) << "a pick after the time-out turned a tile";
  EXPECT_EQ(clock(), 999);
  EXPECT_FALSE(game->WaitForWindow("Bemazement Report", Milliseconds(0)));

  // A new deal starts afresh, at the hook's 998 again.
  ASSERT_TRUE(game->Command(MenuCommand::New));
  ASSERT_TRUE(game->WaitForBack(0, 0));
  EXPECT_EQ(clock(), 998);
}

}  // namespace
}  // namespace e2e::game
