// A Hall of Fame file that is a link out of the configuration folder, into a folder its group
// may change, where a second link leads on to a file of the player's elsewhere: whoever can
// change that folder could have planted the second link, so the game, ended by a signal with a
// named result, saves nothing through it, says why, and the player's file stays as it was. As
// the tests' user (root in CI) and, when that is root, as an ordinary user too.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/driver/file_bytes.h"
#include "e2e/game/game_test.h"

namespace e2e::game {
namespace {

namespace fs = std::filesystem;

constexpr uid_t User = 4242;
constexpr const char* Setpriv = "/usr/bin/setpriv";

class PlantedLinksScenario : public GameTest {
 protected:
  // The program copied where the user may run it (the build tree may lie in root's home), and
  // a script that runs it as that user.
  static std::string AsUser(const fs::path& home) {
    fs::create_directories(home / "bin");
    fs::copy_file(BemazeExecutable(), home / "bin" / "bemaze");
    const fs::path script = home / "bin" / "as-user";
    std::ofstream(script) << "#!/bin/sh\nexec " << Setpriv << " --reuid=" << User << " --regid=" << User
                          << " --clear-groups " << (home / "bin" / "bemaze").string() << " \"$@\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }

  // The real user id the system gives the process.
  static uid_t RealUser(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("Uid:", 0) == 0) return static_cast<uid_t>(std::stoul(line.substr(4)));
    return static_cast<uid_t>(-1);
  }

  void EndWithANamedResult(bool asUser) {
    GameStart start;
    start.configHome = ConfigWith({{"Bemaze.ini", SettingsText({SoundOffKey})}});
    start.environment = {{"BEMAZE_TEST_RESULT", "2,50"}};
    const fs::path open = start.configHome / "E", own = start.configHome / "V";
    fs::create_directories(open);
    fs::create_directories(own);
    ASSERT_TRUE(WriteFileBytes(own / "precious", {'m', 'i', 'n', 'e'}));
    fs::create_symlink(own / "precious", open / "target.hof");
    fs::create_symlink(open / "target.hof", start.configHome / "bemazement" / "BOARD4.HOF");
    if (asUser) {
      start.executable = AsUser(start.configHome);
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(start.configHome))
        ASSERT_EQ(lchown(entry.path().c_str(), User, User), 0) << entry.path();
      ASSERT_EQ(lchown(start.configHome.c_str(), User, User), 0);
    }
    ASSERT_EQ(chmod(own.c_str(), 0700), 0);
    ASSERT_EQ(chmod(open.c_str(), 0775), 0);
    std::unique_ptr<GameSession> game = StartGame(start);
    ASSERT_TRUE(game);
    if (asUser) {
      EXPECT_EQ(RealUser(game->Program().Pid()), User);
    }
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
    EXPECT_EQ(std::distance(fs::directory_iterator(open), {}), 1) << "something was made in E";
  }
};

TEST_F(PlantedLinksScenario, ANamedResultIsNotSavedThroughALinkInAFolderOthersCanChange) {
  EndWithANamedResult(false);
}

TEST_F(PlantedLinksScenario, NorAsAnOrdinaryUser) {
  if (geteuid() != 0) GTEST_SKIP() << "the test above ran as an ordinary user; becoming another needs root";
  if (access(Setpriv, X_OK) != 0) GTEST_SKIP() << Setpriv << " is missing (util-linux)";
  EndWithANamedResult(true);
}

}  // namespace
}  // namespace e2e::game
