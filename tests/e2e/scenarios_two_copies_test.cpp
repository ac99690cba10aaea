// Two copies of the game at once on one configuration folder (a second start while one runs,
// two logins of one player): each has loaded the 4x4 table before either saves, and whichever
// closes first, the file keeps both results. A copy that only looked at the table writes
// nothing over what the other saved; settings changed in each are both kept.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "e2e/driver/file_bytes.h"
#include "e2e/driver/wait.h"
#include "e2e/driver/x_windows.h"
#include "e2e/game/endings.h"
#include "e2e/game/game_test.h"
#include "support/hof_bytes.h"

namespace e2e::game {
namespace {

using testsupport::HofFileBytes;
using testsupport::ParseHofFile;

const HofRow Old{"Old", 5, 100};

class TwoCopiesScenario : public GameTest {
 protected:
  // A configuration home with the sound off and one old 4x4 result.
  std::filesystem::path SharedHome() {
    return ConfigWith({{"Bemaze.ini", SettingsText({SoundOffKey})}, {"BOARD4.HOF", HofFileBytes(1, {Old})}});
  }

  // A copy on the shared home; with a result ("lapses,seconds"), it has just finished a 4x4 game
  // with it, and the result is named and seen in the table (`shown`, which proves the table was
  // loaded).
  std::unique_ptr<GameSession> StartCopy(const std::filesystem::path& home, const std::string& result = "",
                                         const std::string& name = "", const std::vector<HofRow>& shown = {}) {
    GameStart start;
    start.configHome = home;
    if (!result.empty()) start.environment = {{"BEMAZE_TEST_RESULT", result}};
    std::unique_ptr<GameSession> game = StartGame(start);
    if (!game || result.empty()) return game;
    const std::optional<ProgramWindow> dialog = game->WaitForUntitled(300, 150);
    if (!dialog || !game->Type(dialog->window, name) || !game->Keys(dialog->window, "Return") ||
        !game->WaitUntilGone(dialog->window)) {
      ADD_FAILURE() << "NEW_NAME of " << name << ": " << game->Describe();
      return nullptr;
    }
    CheckAndCloseHallOfFame(*game, 4, shown);
    if (::testing::Test::HasFailure()) return nullptr;
    return game;
  }

  // Moves the copy's main window to the right half of the screen, clear of the next copy's,
  // which opens where this one did (no window manager places them).
  void MoveAside(const GameSession& game) {
    ASSERT_TRUE(MoveWindowTo(X(), game.Main(), 640, 0));
    ASSERT_TRUE(WaitUntil([&] {
      const std::optional<WindowGeometry> g = GetWindowGeometry(X(), game.Main());
      return g && g->rootX == 640 && g->rootY == 0;
    })) << "the window did not move: " << game.Describe();
  }

  static std::vector<HofRow> SavedRows(const std::filesystem::path& home) {
    return ParseHofFile(ReadFileText(home / "bemazement" / "BOARD4.HOF")).rows;
  }
};

TEST_F(TwoCopiesScenario, BothResultsAreKeptWhicheverCopyClosesFirst) {
  for (const bool firstStartedClosesFirst : {true, false}) {
    SCOPED_TRACE(firstStartedClosesFirst ? "the first copy closes first" : "the second copy closes first");
    const std::filesystem::path home = SharedHome();
    std::unique_ptr<GameSession> ann = StartCopy(home, "1,10", "Ann", {{"Ann", 1, 10}, Old});
    ASSERT_TRUE(ann);
    ASSERT_NO_FATAL_FAILURE(MoveAside(*ann));
    // The second copy starts after the first has its result, before it has saved: each holds
    // the table without the other's result.
    std::unique_ptr<GameSession> bob = StartCopy(home, "2,20", "Bob", {{"Bob", 2, 20}, Old});
    ASSERT_TRUE(bob);

    GameSession& first = firstStartedClosesFirst ? *ann : *bob;
    GameSession& second = firstStartedClosesFirst ? *bob : *ann;
    ASSERT_NO_FATAL_FAILURE(ExitSavingHallOfFame(first));
    ASSERT_NO_FATAL_FAILURE(ExitSavingHallOfFame(second));

    EXPECT_EQ(SavedRows(home), (std::vector<HofRow>{{"Ann", 1, 10}, {"Bob", 2, 20}, Old}));
    for (const GameSession* copy : {&first, &second})
      EXPECT_EQ(copy->Program().Errors().find("lock"), std::string::npos) << copy->Describe();
  }
}

TEST_F(TwoCopiesScenario, ACopyThatOnlyLookedAtTheTableWritesNothing) {
  const std::filesystem::path home = SharedHome();
  std::unique_ptr<GameSession> looker = StartCopy(home);
  ASSERT_TRUE(looker);
  ASSERT_TRUE(looker->Command(MenuCommand::HallOfFame4));
  ASSERT_NO_FATAL_FAILURE(CheckAndCloseHallOfFame(*looker, 4, {Old}));
  ASSERT_NO_FATAL_FAILURE(MoveAside(*looker));

  std::unique_ptr<GameSession> bob = StartCopy(home, "2,20", "Bob", {{"Bob", 2, 20}, Old});
  ASSERT_TRUE(bob);
  ASSERT_NO_FATAL_FAILURE(ExitSavingHallOfFame(*bob));
  const std::filesystem::path file = home / "bemazement" / "BOARD4.HOF";
  struct stat saved {};
  ASSERT_EQ(stat(file.c_str(), &saved), 0);

  // Nothing changed in this copy: it closes without asking and leaves the file alone.
  ASSERT_TRUE(looker->Command(MenuCommand::Exit));
  const std::optional<ExitStatus> status = looker->Program().WaitForExit();
  ASSERT_TRUE(status) << "closing asked something: " << looker->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, saved.st_ino) << "the file was replaced";
  EXPECT_EQ(SavedRows(home), (std::vector<HofRow>{{"Bob", 2, 20}, Old}));
}

// Two copies started on a folder without a settings file: one chooses 8x8, the other names the
// first player; each save writes every key, and neither loses the other's change.
TEST_F(TwoCopiesScenario, SettingsChangedInEachCopyAreAllKeptInTheWholeFile) {
  const std::filesystem::path home = ConfigWith({});
  std::unique_ptr<GameSession> eights = StartCopy(home);
  ASSERT_TRUE(eights);
  ASSERT_NO_FATAL_FAILURE(MoveAside(*eights));
  std::unique_ptr<GameSession> naming = StartCopy(home);
  ASSERT_TRUE(naming);
  // Alt+8 (or Alt+4, which keeps the board) sends the focus to the first name, selected.
  const auto inPreferences = [](GameSession& game, const char* board, const std::string& name) {
    ASSERT_TRUE(game.Command(MenuCommand::Preferences));
    const std::optional<ProgramWindow> dialog = game.WaitForWindow("Settings Board");
    ASSERT_TRUE(dialog) << game.Describe();
    ASSERT_TRUE(game.Keys(dialog->window, board));
    if (!name.empty()) {
      ASSERT_TRUE(game.Type(dialog->window, name));
    }
    ASSERT_TRUE(game.Keys(dialog->window, "Alt+O"));
    ASSERT_TRUE(game.WaitUntilGone(dialog->window)) << game.Describe();
  };
  ASSERT_NO_FATAL_FAILURE(inPreferences(*eights, "Alt+8", ""));
  ASSERT_NO_FATAL_FAILURE(inPreferences(*naming, "Alt+4", "Bravo"));
  for (GameSession* copy : {naming.get(), eights.get()}) {
    ASSERT_TRUE(copy->Command(MenuCommand::Exit));
    const std::optional<ExitStatus> status = copy->Program().WaitForExit();
    ASSERT_TRUE(status) << "closing asked something: " << copy->Describe();
    EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  }
  EXPECT_EQ(ReadFileText(home / "bemazement" / "Bemaze.ini"),
            SettingsText({{"BoardSize", "8"}, {"NumPlayer", "1"}, {"Sound", "150"}, {"Player1", "Bravo"},
                          {"Player2", "Player2"}, {"Player3", "Player3"}, {"Player4", "Player4"},
                          {"Player5", "Player5"}, {"Player6", "Player6"}}));
}

// A copy stopped (SIGSTOP, a dead disk) while it held the folder's lock, here the test holding it
// the way a copy does: the save waits a few seconds, not for ever, says why on standard error,
// and saves.
TEST_F(TwoCopiesScenario, ALockHeldByAStoppedCopyDelaysTheSaveAFewSecondsOnly) {
  const std::filesystem::path home = SharedHome();
  std::unique_ptr<GameSession> ann = StartCopy(home, "1,10", "Ann", {{"Ann", 1, 10}, Old});
  ASSERT_TRUE(ann);
  const int stopped = open((home / "bemazement" / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(stopped, 0);
  ASSERT_EQ(flock(stopped, LOCK_EX | LOCK_NB), 0);

  const auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(ann->Command(MenuCommand::Exit));
  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(*ann, "Save Hall of Fame?", "y"));
  const std::optional<ExitStatus> status = ann->Program().WaitForExit(Milliseconds(15000));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  close(stopped);
  ASSERT_TRUE(status) << "the save waited for ever: " << ann->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  EXPECT_GE(seconds, 5.0);
  EXPECT_LT(seconds, 12.0);
  EXPECT_NE(ann->Program().Errors().find("bemaze: another copy of the game has held " + (home / "bemazement").string() +
                                         " for 5 seconds: saving without waiting for it\n"),
            std::string::npos)
      << ann->Describe();
  EXPECT_EQ(SavedRows(home), (std::vector<HofRow>{{"Ann", 1, 10}, Old}));
}

}  // namespace
}  // namespace e2e::game
