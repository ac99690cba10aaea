// Scenarios: closing the game through its menu ends it with exit code 0 every time, also on a
// busy machine and after another client has destroyed one of its windows.
#include <atomic>
#include <thread>

#include "e2e/game/game_test.h"

namespace e2e::game {
namespace {

constexpr int BusyCloses = 50;
constexpr int MenuWidth = 60, MenuHeight = 40;  // the Game menu's popup is bigger than that

// Threads that keep every core busy while they live, as other programs on a loaded machine do.
class BusyCores {
 public:
  BusyCores() {
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
      threads_.emplace_back([this] {
        while (!stop_) {
        }
      });
  }
  ~BusyCores() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

class CloseScenario : public GameTest {
 protected:
  // Game > Exit, then the exit status; adds a failure for anything but exit code 0.
  void ExitThroughTheMenu(GameSession& game) {
    ASSERT_TRUE(game.Command(MenuCommand::Exit)) << game.Describe();
    const std::optional<ExitStatus> status = game.Program().WaitForExit();
    ASSERT_TRUE(status) << game.Describe();
    EXPECT_TRUE(status->exited && status->code == 0) << status->Describe() << "\n" << game.Program().Errors();
  }
};

TEST_F(CloseScenario, EveryCloseThroughTheMenuOnABusyMachineEndsWithExitCode0) {
  BusyCores busy;
  for (int close = 0; close < BusyCloses && !HasFailure(); ++close) {
    SCOPED_TRACE("close " + std::to_string(close + 1));
    std::unique_ptr<GameSession> game = StartGame();
    ASSERT_TRUE(game);
    ExitThroughTheMenu(*game);
  }
}

TEST_F(CloseScenario, ClosingAfterAnotherClientDestroyedTheOpenMenuEndsWithExitCode0) {
  std::unique_ptr<GameSession> game = StartGame();
  ASSERT_TRUE(game);
  const std::size_t before = game->Windows().size();
  ASSERT_TRUE(game->Click({22, 9}));  // the title "Game"
  const std::optional<ProgramWindow> menu = game->WaitForUntitled(MenuWidth, MenuHeight);
  ASSERT_TRUE(menu) << game->Describe();
  ASSERT_TRUE(DestroyOthersWindow(X(), menu->window));
  ASSERT_TRUE(WaitUntil([&] { return game->Windows().size() == before; }));
  // The program's menu is still open and takes its keys: "e" is Exit, which closes the menu
  // (SDL would wait for ever for the unmapping of the window that is gone) and the game.
  ASSERT_TRUE(game->Keys(game->Main(), "e"));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << game->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe() << "\n" << game->Program().Errors();
}

}  // namespace
}  // namespace e2e::game
