// The session ends without Exit (a signal, the display gone): whatever the program is doing,
// the changed Hall of Fame tables and settings are saved without a question, one line on
// standard error tells how it ended, and the exit code says whether every save succeeded.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
  using Cell = std::pair<int, int>;  // column, row
  void ClickCell(Cell cell) {
    Click(shellState.boardWindow, cell.first * shellState.tileWidth + shellState.tileWidth / 2,
          cell.second * shellState.tileHeight + shellState.tileHeight / 2);
  }
  // The 4x4 one-player game played as far as its last pick: every pair but one found without a
  // lapse, and the first tile of the last pair up. Returns the tile whose pick ends the game.
  Cell PlayToTheLastPick() {
    const int side = gameState.settings.boardSize;
    std::vector<std::vector<Cell>> byFace(FaceCount);
    for (int column = 0; column < side; ++column)
      for (int row = 0; row < side; ++row)
        byFace[gameState.cellFace[column][row]].push_back({column, row});
    std::vector<std::vector<Cell>> pairs;
    for (const std::vector<Cell>& cells : byFace)
      if (!cells.empty()) pairs.push_back(cells);
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
      ClickCell(pairs[i][0]);
      ClickCell(pairs[i][1]);
    }
    ClickCell(pairs.back()[0]);
    EXPECT_NE(gameState.phase, GamePhase::Over) << "the game ended before its last pick";
    return pairs.back()[1];
  }
  // What the last pick enters: no lapse, in the seconds the game's clock stood at.
  static HofRow LastPickResult(const char* name) {
    return {name, 0, gameState.elapsedSeconds};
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
      // The end is taken when the flip has ended, not inside it.
      {"a flip", SIGINT,
       [&](int signal) {
         headless::SetSleepObserver([&, signal] {
           if (++sleeps == 1) EndSession(signal);
           else if (endedAtSleep == 0 && headless::EndedWithCode() >= 0) endedAtSleep = sleeps;
         });
         Click(shellState.boardWindow, 21, 21);
         EXPECT_EQ(sleeps, 5) << "the flip was cut short";
         EXPECT_EQ(endedAtSleep, 0) << "the session ended inside the flip";
       },
       0, "bemaze: ended by SIGINT; saved Bemaze.ini\n", {}},
      {"a message box", SIGTERM,
       [&](int signal) {
         PlaceResult("Ann", 3, 42);
         backend::headless::SetDocumentViewerAvailable(false);  // Help says it could not start one
         WhileModal({[signal] { EndSession(signal); }});
         Command(1061);
       },
       0, "bemaze: ended by SIGTERM; saved BOARD4.HOF and Bemaze.ini\n", {{"Ann", 3, 42}}},
      {"the question", SIGTERM,
       [&](int signal) {
         PlaceResult("Ann", 3, 42);
         WhileModal({[signal] { EndSession(signal); }});
         PostMessage(MainWindow(), WM_CLOSE, 0, 0);
         Pump();
       },
       0, "bemaze: ended by SIGTERM; saved BOARD4.HOF and Bemaze.ini\n", {{"Ann", 3, 42}}},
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

// The last pick of a one-player game, ended at each of its moments: each sleep of its flip and
// of its pair's notes, the report box going on the screen, and the box open. The result enters
// under player 1's name wherever the end comes; a signal is taken once the pick's sequence has
// ended (no sleep of it comes after the session's end), the display's loss at once.
TEST_F(SessionEndTest, AnEndDuringTheLastPickKeepsItsResult) {
  // How many sleeps the last pick takes before its report box, played through once.
  Start();
  Cell last = PlayToTheLastPick();
  int sleepsOfTheLastPick = 0;
  headless::SetSleepObserver([&] { ++sleepsOfTheLastPick; });
  WhileModal({[this] { PressKey(VK_RETURN); }, [this] { PressKey(VK_RETURN); },
              [this] { PressKey(VK_RETURN); }});
  ClickCell(last);
  ASSERT_EQ(ModalStepsLeft(), 0u) << "no report box, name and table";
  ASSERT_GE(sleepsOfTheLastPick, 5) << "the last tile did not turn";

  struct Way {
    int signal;  // 0: the display goes away
    int exitCode;
    std::string how;
  };
  const Way ways[] = {{SIGTERM, 0, "ended by SIGTERM"},
                      {SIGINT, 0, "ended by SIGINT"},
                      {SIGHUP, 0, "ended by SIGHUP"},
                      {0, 1, "ended: the display went away"}};
  const int appearance = sleepsOfTheLastPick + 1, boxOpen = sleepsOfTheLastPick + 2;
  for (const Way& way : ways) {
    for (int moment = 1; moment <= boxOpen; ++moment) {
      SCOPED_TRACE(way.how + (moment == appearance ? ", as the report box appears"
                              : moment == boxOpen  ? ", the report box open"
                                                   : ", at sleep " + std::to_string(moment)));
      std::filesystem::remove(ConfigPath("BOARD4.HOF"));
      Start();
      last = PlayToTheLastPick();
      int sleeps = 0, sleepsAfterTheEnd = 0;
      bool ended = false;
      const auto end = [&] {
        ended = true;
        EndSession(way.signal);
      };
      headless::SetSleepObserver([&] {
        if (headless::EndedWithCode() >= 0) ++sleepsAfterTheEnd;
        if (++sleeps == moment) end();
      });
      bool boxShown = false;
      headless::SetShowObserver([&](backend::SurfaceId) {
        if (!boxShown && moment == appearance) end();
        boxShown = true;
      });
      if (moment == boxOpen) WhileModal({end});
      testing::internal::CaptureStderr();
      ClickCell(last);
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "bemaze: " + way.how + "; saved BOARD4.HOF\n");
      EXPECT_TRUE(ended);
      EXPECT_EQ(headless::EndedWithCode(), way.exitCode);
      EXPECT_EQ(SavedBoard4(), std::vector<HofRow>{LastPickResult(gameState.settings.playerNames[0])});
      if (way.signal != 0) {
        EXPECT_EQ(sleepsAfterTheEnd, 0) << "the end cut the last pick short";
      }
      EXPECT_EQ(ModalStepsLeft(), 0u);
    }
  }
}

// The name being typed when the session ends is the one kept.
TEST_F(SessionEndTest, AnEndInTheNameDialogKeepsTheNameTyped) {
  for (const int signal : {SIGTERM, 0}) {
    SCOPED_TRACE(signal == 0 ? "the display lost" : "SIGTERM");
    std::filesystem::remove(ConfigPath("BOARD4.HOF"));
    Start();
    const Cell last = PlayToTheLastPick();
    WhileModal({[this] { PressKey(VK_RETURN); },  // the report box
                [this] { Type("Zoe"); },          // over the selected name
                [signal] { EndSession(signal); }});
    testing::internal::CaptureStderr();
    ClickCell(last);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("bemaze: ") +
                  (signal == 0 ? "ended: the display went away" : "ended by SIGTERM") +
                  "; saved BOARD4.HOF\n");
    EXPECT_EQ(headless::EndedWithCode(), signal == 0 ? 1 : 0);
    EXPECT_EQ(SavedBoard4(), std::vector<HofRow>{LastPickResult("Zoe")});
    EXPECT_EQ(ModalStepsLeft(), 0u);
  }
}

// A folder that refused the close's save, its box still open when the session ends: the end's
// save is refused too, and the end says that it saved nothing and fails.
TEST_F(SessionEndTest, ASaveTheFolderRefusedIsToldAtTheEndAsAFailure) {
  const std::filesystem::path folder = std::filesystem::path(ConfigPath("BOARD4.HOF")).parent_path();
  for (const int signal : {SIGTERM, 0}) {
    SCOPED_TRACE(signal == 0 ? "the display lost" : "SIGTERM");
    Start();
    std::filesystem::create_directories(folder);
    ASSERT_EQ(chmod(folder.c_str(), 0770), 0);
    PlaceResult("Ann", 3, 42);
    std::string refusal;
    WhileModal({[this] { ClickItem(ActiveWindow(), IDYES); },  // "Save Hall of Fame?"
                [&, signal] {
                  refusal = MessageText();
                  EndSession(signal);
                }});
    testing::internal::CaptureStderr();
    PostMessage(MainWindow(), WM_CLOSE, 0, 0);
    Pump();
    const std::string said = testing::internal::GetCapturedStderr();
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(refusal, "Nothing can be saved in " + folder.string() + ": it can be changed by other users.");
    EXPECT_EQ(said, "bemaze: Bemazement: " + refusal + "\nbemaze: " +
                        (signal == 0 ? "ended: the display went away" : "ended by SIGTERM") +
                        "; a save failed (see above)\n");
    EXPECT_EQ(headless::EndedWithCode(), 1);
    EXPECT_FALSE(ConfigFileExists("BOARD4.HOF"));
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
