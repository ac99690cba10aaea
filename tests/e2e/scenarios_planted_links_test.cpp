// A Hall of Fame file that is a link out of the configuration folder, into a folder its group
// may change, where a second link leads on to a file of the player's elsewhere: whoever can
// change that folder could have planted the second link, so the game, ended by a signal with a
// named result, saves nothing through it, says why, and the player's file stays as it was.
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>

#include "e2e/driver/file_bytes.h"
#include "e2e/game/game_test.h"

namespace e2e::game {
namespace {

using PlantedLinksScenario = GameTest;

TEST_F(PlantedLinksScenario, ANamedResultIsNotSavedThroughALinkInAFolderOthersCanChange) {
  GameStart start;
  start.configHome = ConfigWith({{"Bemaze.ini", SettingsText({SoundOffKey})}});
  start.environment = {{"BEMAZE_TEST_RESULT", "2,50"}};
  const std::filesystem::path open = start.configHome / "E", own = start.configHome / "V";
  std::filesystem::create_directories(open);
  std::filesystem::create_directories(own);
  ASSERT_EQ(chmod(own.c_str(), 0700), 0);
  ASSERT_TRUE(WriteFileBytes(own / "precious", {'m', 'i', 'n', 'e'}));
  std::filesystem::create_symlink(own / "precious", open / "target.hof");
  std::filesystem::create_symlink(open / "target.hof", start.configHome / "bemazement" / "BOARD4.HOF");
  ASSERT_EQ(chmod(open.c_str(), 0775), 0);
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  const std::optional<ProgramWindow> dialog = game->WaitForUntitled(DialogX(201), DialogY(92));
  ASSERT_TRUE(dialog) << game->Describe();
  ASSERT_TRUE(game->Keys(dialog->window, "Return"));
  ASSERT_TRUE(game->WaitUntilGone(dialog->window)) << game->Describe();
  const std::optional<ProgramWindow> table = game->WaitForWindow("Hall of Fame");
  ASSERT_TRUE(table) << "the result was not named: " << game->Describe();

  game->Program().Signal(SIGTERM);
  const std::optional<ExitStatus> status = game->Program().WaitForExit();

  ASSERT_TRUE(status) << "still running: " << game->Program().Describe();
  const std::string said = game->Program().Errors();
  EXPECT_TRUE(status->exited && status->code == 1) << status->Describe() << "\n" << said;
  EXPECT_NE(said.find("Nothing can be saved in " + open.string() + ": it can be changed by other users."),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("saved precious"), std::string::npos) << said;
  EXPECT_EQ(ReadFileText(own / "precious"), "mine");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(open), {}), 1) << "something was made in E";
}

}  // namespace
}  // namespace e2e::game
