// Scenario: a player comes back to the game from another window and clicks a tile at once.
// SDL drops a click that comes within 10 ms of its handling a focus change, unless told that
// a click which activates a window is still a click, as it always was on this desktop.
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

}  // namespace
}  // namespace e2e::game
