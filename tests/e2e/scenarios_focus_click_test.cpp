// Scenario: a player comes back to the game from another window and clicks a tile at once.
// SDL drops a click that comes within 10 ms of its handling a focus change, unless told that
// a click which activates a window is still a click, as it always was on this desktop. Where
// a click went, the input trace tells when asked.
#include <thread>

#include "e2e/driver/x_windows.h"
#include "e2e/game/game_test.h"
#include "e2e/game/quick_player.h"

namespace e2e::game {
namespace {

constexpr int Clicks = 24;

class FocusClickScenario : public GameTest {};

TEST_F(FocusClickScenario, AClickRightAfterTheGameGetsTheKeyboardBackIsAPick) {
  GameStart start;
  start.soundOff = true;
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  const XWindow main = game->Main();
  // The keyboard goes to the desktop, long enough for the program to see it go, and comes
  // back just before the press.
  QuickPlayer player(*game, 14, [&] {
    MoveFocus(X(), 0);
    std::this_thread::sleep_for(Milliseconds(60));
    MoveFocus(X(), main);
  });
  while (player.Clicks() < Clicks) {
    if (player.LastPairLeft()) {
      ASSERT_TRUE(player.NewGame()) << game->Describe();
    }
    ASSERT_TRUE(player.PlayTurn()) << game->Describe();
  }
  EXPECT_TRUE(player.Lost().empty()) << player.Lost().size() << " of " << player.Clicks()
                                     << " clicks turned nothing up, the first: " << player.Lost().front();
}

// The input trace that whoever runs the game asks for (BEMAZE_INPUT_TRACE=1) tells on standard
// error where each press and release of a click went; unasked, nothing is written.
struct TraceCase {
  const char* name;
  const char* asked;
  bool traced;
};

class InputTraceScenario : public GameTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(InputTraceScenario, AClickOnATileIsTracedOnlyWhenAsked) {
  GameStart start;
  start.soundOff = true;
  start.environment = {{"BEMAZE_INPUT_TRACE", GetParam().asked}};
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->ClickCell(0, 0));
  ASSERT_TRUE(game->WaitForFace(0, 0)) << game->Describe();
  const std::string errors = game->Program().Errors();
  for (const char* line : {"bemaze: input: left press at ", "bemaze: input: left release at "})
    EXPECT_EQ(errors.find(line) != std::string::npos, GetParam().traced) << line << "\n" << errors;
  if (!GetParam().traced) {
    EXPECT_EQ(errors.find("bemaze: input:"), std::string::npos) << errors;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, InputTraceScenario,
                         ::testing::Values(TraceCase{"Asked", "1", true}, TraceCase{"Zero", "0", false},
                                           TraceCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e::game
