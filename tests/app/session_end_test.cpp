// The session ends without Exit (a signal, the display gone): whatever the program is doing,
// the changed Hall of Fame tables and settings are saved without a question, one line on
// standard error tells how it ended, and the exit code says whether every save succeeded.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "backend/headless/headless_document.h"
#include "board/game_end.h"
#include "engine/game_state.h"
#include "halloffame/endings_fixture.h"
#include "testing/headless.h"
#include "win/faults.h"

namespace endingstest {
namespace {

using namespace win;
using testsupport::HofRow;
using testsupport::ParseHofFile;

class SessionEndTest : public EndingsTest {
 protected:
  // A 4x4 one-player game as its last pair leaves it: the report box comes next.
  void EndGame(std::int16_t lapses, std::int16_t seconds) {
    gameState.players[0].lapses = lapses;
    gameState.elapsedSeconds = seconds;
    gameState.phase = GamePhase::Over;
    gameState.currentPlayer = -1;
    FinishOnePlayerGame(shellState.boardWindow);
  }
  // A result the player has already named, not yet saved.
  void PlaceResult(const char* name, std::int16_t lapses, std::int16_t seconds) {
    hallOfFame[0].loaded = true;
    hallOfFame[0].entries[0] = Entry(name, lapses, seconds);
    hallOfFame[0].added[0] = true;
    hallOfFame[0].entryCount = 1;
    hallOfFame[0].changed = true;
  }
  void ChangeSettings() {
    gameState.settings.sound = SoundOff;
    shellState.settingsChanged = true;
  }
  std::vector<HofRow> SavedBoard4() const {
    return ConfigFileExists("BOARD4.HOF") ? ParseHofFile(ReadConfigFile("BOARD4.HOF")).rows
                                          : std::vector<HofRow>{};
  }
  bool SettingsSaved() const {
    return ReadConfigFile("Bemaze.ini").find("Sound=151\r\n") != std::string::npos;
  }
  // The signal as the desktop reports it, or the display lost here and now (signal 0).
  static void EndSession(int signal) {
    if (signal != 0)
      headless::RequestSessionEnd(signal);
    else
      headless::LoseDesktop();
  }
};

TEST_F(SessionEndTest, EveryStateKeepsWhatThePlayerDid) {
  struct Case {
    const char* state;
    int signal;  // 0: the display goes away
    std::function<void(int signal)> reach;  // brings the program there and ends the session
    int exitCode;
    std::string line;
    std::vector<HofRow> board4;  // none: no file
  };
  int sleeps = 0, endedAtSleep = 0;
  const Case cases[] = {
      {"mid-game", SIGTERM,
       [&](int signal) {
         PlaceResult("Ann", 3, 42);
         EndSession(signal);
         Pump();
       },
       0, "bemaze: ended by SIGTERM; saved BOARD4.HOF and Bemaze.ini\n", {{"Ann", 3, 42}}},
      // The end comes at the flip's first sleep, not after its five frames.
      {"a flip", SIGINT,
       [&](int signal) {
         headless::SetSleepObserver([&, signal] {
           if (++sleeps == 1) EndSession(signal);
           else if (endedAtSleep == 0 && headless::EndedWithCode() >= 0) endedAtSleep = sleeps;
         });
         Click(shellState.boardWindow, 21, 21);
         EXPECT_EQ(endedAtSleep, 2) << "the end waited for the flip";
       },
       0, "bemaze: ended by SIGINT; saved Bemaze.ini\n", {}},
      // The result in the report box has not been offered yet: it enters under player 1's name.
      {"the report box", SIGHUP,
       [&](int signal) {
         WhileModal({[signal] { EndSession(signal); }});
         EndGame(3, 42);
       },
       0, "bemaze: ended by SIGHUP; saved BOARD4.HOF and Bemaze.ini\n", {{"Player1", 3, 42}}},
      {"a message box", SIGTERM,
       [&](int signal) {
         PlaceResult("Ann", 3, 42);
         backend::headless::SetDocumentViewerAvailable(false);  // Help says it could not start one
         WhileModal({[signal] { EndSession(signal); }});
         Command(1061);
       },
       0, "bemaze: ended by SIGTERM; saved BOARD4.HOF and Bemaze.ini\n", {{"Ann", 3, 42}}},
      {"the name dialog, a name typed", SIGTERM,
       [&](int signal) {
         WhileModal({[this] { PressKey(VK_RETURN); },  // the report box
                     [this] { Type("Zoe"); },          // over the selected name
                     [signal] { EndSession(signal); }});
         EndGame(3, 42);
       },
       0, "bemaze: ended by SIGTERM; saved BOARD4.HOF and Bemaze.ini\n", {{"Zoe", 3, 42}}},
      {"the question", SIGTERM,
       [&](int signal) {
         PlaceResult("Ann", 3, 42);
         WhileModal({[signal] { EndSession(signal); }});
         PostMessage(MainWindow(), WM_CLOSE, 0, 0);
         Pump();
       },
       0, "bemaze: ended by SIGTERM; saved BOARD4.HOF and Bemaze.ini\n", {{"Ann", 3, 42}}},
      {"the name dialog, the display lost", 0,
       [&](int signal) {
         WhileModal({[this] { PressKey(VK_RETURN); },
                     [this] { Type("Zoe"); },
                     [signal] { EndSession(signal); }});
         EndGame(3, 42);
       },
       1, "bemaze: ended: the display went away; saved BOARD4.HOF and Bemaze.ini\n",
       {{"Zoe", 3, 42}}},
      {"the question, the display lost", 0,
       [&](int signal) {
         PlaceResult("Ann", 3, 42);
         WhileModal({[signal] { EndSession(signal); }});
         PostMessage(MainWindow(), WM_CLOSE, 0, 0);
         Pump();
       },
       1, "bemaze: ended: the display went away; saved BOARD4.HOF and Bemaze.ini\n",
       {{"Ann", 3, 42}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    for (const char* file : {"BOARD4.HOF", "Bemaze.ini"}) std::filesystem::remove(ConfigPath(file));
    Start();
    ChangeSettings();
    sleeps = endedAtSleep = 0;
    testing::internal::CaptureStderr();
    c.reach(c.signal);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(headless::EndedWithCode(), c.exitCode);
    EXPECT_EQ(SavedBoard4(), c.board4);
    EXPECT_TRUE(SettingsSaved());
    EXPECT_EQ(ModalStepsLeft(), 0u);
  }
}

TEST_F(SessionEndTest, NothingChangedIsSaidSoAndWritesNothing) {
  Start();
  testing::internal::CaptureStderr();
  EndSession(SIGTERM);
  Pump();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "bemaze: ended by SIGTERM; nothing needed saving\n");
  EXPECT_EQ(headless::EndedWithCode(), 0);
  EXPECT_FALSE(ConfigFileExists("Bemaze.ini"));
  EXPECT_FALSE(ConfigFileExists("BOARD4.HOF"));
}

// Nobody is there to press OK: the failures go to standard error and the end goes on, and the
// exit code says that something was lost.
TEST_F(SessionEndTest, AFailedSaveIsWrittenToStandardErrorWithoutABox) {
  Start();
  PlaceResult("Ann", 3, 42);
  ChangeSettings();
  faults::FailAlways(faults::Site::ReplaceFile);
  testing::internal::CaptureStderr();
  EndSession(SIGTERM);
  Pump();  // a box would wait for a step that never comes and fail the test
  const std::string said = testing::internal::GetCapturedStderr();
  faults::Reset();
  EXPECT_NE(said.find("bemaze: Error: Error writing " + ConfigPath("BOARD4.HOF") + ".\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("bemaze: Bemazement: Could not save the settings in " +
                      ConfigPath("Bemaze.ini") + ".\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("bemaze: ended by SIGTERM; could not save BOARD4.HOF and Bemaze.ini\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(headless::EndedWithCode(), 1);
  EXPECT_FALSE(ConfigFileExists("BOARD4.HOF"));
}

// "No" to "Save Hall of Fame?" stands when the session ends before the close is over (here
// while the box that says the settings could not be saved is up); the settings are tried again.
TEST_F(SessionEndTest, AnAnsweredNoStands) {
  Start();
  PlaceResult("Ann", 3, 42);
  ChangeSettings();
  faults::FailNth(faults::Site::ReplaceFile, 1);
  WhileModal({[this] { ClickItem(ActiveWindow(), IDNO); },
              [] { EndSession(SIGTERM); }});
  testing::internal::CaptureStderr();
  PostMessage(MainWindow(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "bemaze: ended by SIGTERM; saved Bemaze.ini\n");
  EXPECT_EQ(ModalStepsLeft(), 0u);
  EXPECT_FALSE(ConfigFileExists("BOARD4.HOF"));
  EXPECT_TRUE(SettingsSaved());
}

// Two copies ended by one logout both save; the one that waits for the other's hold of the
// folder must go on waiting, and save under the lock, not start a second save of its own
// without it.
TEST_F(SessionEndTest, ASignalWhileTheCloseWaitsForTheFolderLetsThatSaveFinishFirst) {
  Start();
  PlaceResult("Ann", 3, 42);
  std::filesystem::create_directories(std::filesystem::path(ConfigPath(".lock")).parent_path());
  int otherCopy = open(ConfigPath(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(otherCopy, 0);
  ASSERT_EQ(flock(otherCopy, LOCK_EX | LOCK_NB), 0);
  int sleeps = 0;
  bool endedWhileWaiting = false;
  headless::SetSleepObserver([&] {
    if (++sleeps == 1) EndSession(SIGTERM);
    if (sleeps == 3) {
      endedWhileWaiting = headless::EndedWithCode() >= 0;
      close(otherCopy);
      otherCopy = -1;
    }
  });
  WhileModal({[this] { ClickItem(ActiveWindow(), IDYES); }});
  testing::internal::CaptureStderr();
  EXPECT_EQ(Close(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  if (otherCopy >= 0) close(otherCopy);
  EXPECT_GE(sleeps, 3) << "the save did not wait for the folder";
  EXPECT_FALSE(endedWhileWaiting);
  EXPECT_EQ(SavedBoard4(), (std::vector<HofRow>{{"Ann", 3, 42}}));
  EXPECT_EQ(said, "bemaze: ended by SIGTERM; nothing needed saving\n");
  EXPECT_EQ(headless::EndedWithCode(), 0);
}

}  // namespace
}  // namespace endingstest
