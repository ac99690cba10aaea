// Scenario: Preferences change the board and the players; the settings file is written at
// close in the program's format and read back whole at the next start.
#include "e2e/driver/file_bytes.h"
#include "e2e/driver/screen_expectations.h"
#include "e2e/game/game_test.h"
#include "e2e/game/main_window_picture.h"
#include "e2e/game/start_screen.h"

namespace e2e::game {
namespace {

class PreferencesScenario : public GameTest {};

constexpr const char* Names[] = {"Zoë", "Lil Jill Tilli", "Kim"};  // 14 narrow characters in the middle

// The panel once the program has painted it for this many players.
std::optional<Image> PanelOf(const GameSession& game) {
  return WaitFor<Image>([&]() -> std::optional<Image> {
    const std::optional<Image> shot = SettledShot(game.X(), game.Main());
    if (!shot || shot->width != game.Geometry().WindowWidth()) return std::nullopt;
    return Crop(*shot, game.Geometry().PanelArea());
  });
}

TEST_F(PreferencesScenario, EightByEightForThreeNamedPlayersIsLaidOutSavedAndReadBack) {
  std::unique_ptr<GameSession> game = StartGame();
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->Command(MenuCommand::Preferences));
  const std::optional<ProgramWindow> dialog = game->WaitForWindow("Settings Board");
  ASSERT_TRUE(dialog) << game->Describe();
  // Board and player buttons by their mnemonics; each sends the focus to the first name with
  // its text selected, and Tab selects each next name, so typing replaces them.
  ASSERT_TRUE(game->Keys(dialog->window, "Alt+8"));
  ASSERT_TRUE(game->Keys(dialog->window, "Alt+3"));
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      ASSERT_TRUE(game->Keys(dialog->window, "Tab"));
    }
    ASSERT_TRUE(game->Type(dialog->window, Names[i]));
  }
  ASSERT_TRUE(game->Keys(dialog->window, "Alt+O"));
  ASSERT_TRUE(game->WaitUntilGone(dialog->window)) << game->Describe();

  game->SetGeometry({8, 3});
  ASSERT_TRUE(WaitUntil([&] {
    const std::optional<WindowGeometry> g = GetWindowGeometry(X(), game->Main());
    return g && g->width == game->Geometry().WindowWidth() && g->height == game->Geometry().WindowHeight();
  })) << "the window was not fitted to 8x8 for three players: " << game->Describe();
  ASSERT_NO_FATAL_FAILURE(CheckStartScreen(*game));
  const std::optional<Image> panel = PanelOf(*game);
  ASSERT_TRUE(panel);
  const Rect firstName = game->Geometry().NameArea(0);
  const Rect inPanel{firstName.x - game->Geometry().PanelArea().x, firstName.y - game->Geometry().PanelArea().y,
                     firstName.width, firstName.height};
  EXPECT_TRUE(ShowsText(*panel, Names[0], RenderLine(Names[0]), {Black, std::nullopt, 0}, inPanel, "first-name"));

  ASSERT_TRUE(game->Command(MenuCommand::Exit));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << "closing asked something: " << game->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  const std::filesystem::path config = game->Program().ConfigHome();
  // Every key in its order, those this run did not change at their defaults.
  EXPECT_EQ(ReadFileText(config / "bemazement" / "Bemaze.ini"),
            "[Bemazement]\r\nBoardSize=8\r\nNumPlayer=3\r\nSound=150\r\nPlayer1=Zo\xEB\r\n"
            "Player2=Lil Jill Tilli\r\nPlayer3=Kim\r\nPlayer4=Player4\r\nPlayer5=Player5\r\n"
            "Player6=Player6\r\n");

  GameStart again;
  again.configHome = config;
  again.geometry = {8, 3};
  std::unique_ptr<GameSession> restarted = StartGame(again);
  ASSERT_TRUE(restarted);
  ASSERT_NO_FATAL_FAILURE(CheckStartScreen(*restarted));
  const std::optional<Image> panelAgain = PanelOf(*restarted);
  ASSERT_TRUE(panelAgain);
  EXPECT_TRUE(ImagesMatch(*panelAgain, *panel, "panel-after-restart")) << "the names did not come back whole";
}

}  // namespace
}  // namespace e2e::game
