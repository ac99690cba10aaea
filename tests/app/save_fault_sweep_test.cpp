// The close sequence's saves under every system call failure, one at a time, in the way of
// SQLite's fault tests: for N = 1, 2, ... the Nth system call of the close fails, until a close
// runs with no call left to fail. Each time every file is the old one or the new one, whole; a
// file left old is reported with the right message and a new one with none; and no file
// handle or GDI object is left behind (Close checks the objects).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "base/shell_state.h"
#include "engine/game_state.h"
#include "halloffame/hall_of_fame.h"
#include "halloffame/hof_dialogs.h"
#include "shell_test.h"
#include "support/hof_bytes.h"
#include "win/faults.h"

namespace {

using namespace win;
using shelltest::ShellTest;
using testsupport::HofFileBytes;

// Every key is written, the sound with this run's value; the board size, which this run did not
// change, keeps the file's whichever call fails.
const std::string OldSettings =
    "[Bemazement]\r\nBoardSize=6\r\nNumPlayer=1\r\nSound=150\r\nPlayer1=Player1\r\n"
    "Player2=Player2\r\nPlayer3=Player3\r\nPlayer4=Player4\r\nPlayer5=Player5\r\n"
    "Player6=Player6\r\n";
const std::string NewSettings = [] {
  std::string file = OldSettings;
  return file.replace(file.find("Sound=150"), 9, "Sound=151");
}();
const std::string OldBoard4 = HofFileBytes(0, {});
const std::string OldBoard6 = HofFileBytes(0, {});
const std::string NewBoard4 = HofFileBytes(1, {{"Ann", 3, 42}});

class SaveFaultSweepTest : public ShellTest {
 protected:
  // One close with the Nth system call failing; false once no call failed.
  bool CloseWithNthCallFailing(int n) {
    SCOPED_TRACE("system call " + std::to_string(n));
    WriteConfigFile("Bemaze.ini", OldSettings);
    WriteConfigFile("BOARD4.HOF", OldBoard4);
    WriteConfigFile("BOARD6.HOF", OldBoard6);
    Start();
    gameState.settings.sound = SoundOff;
    shellState.settingsChanged = true;
    hallOfFame[0].entryCount = LoadHallOfFame(0);
    const int place = PlaceHallOfFameResult(hallOfFame[0], 3, 42);
    EXPECT_EQ(place, 0);
    std::strcpy(hallOfFame[0].entries[0].name, "Ann");

    std::vector<std::string> messages;
    const auto answer = [this, &messages] {
      const std::vector<std::string> texts = ItemTexts(ActiveWindow());
      for (const std::string& text : texts)
        if (text != "OK" && text != "&Yes" && text != "&No") messages.push_back(text);
      PressKey(VK_RETURN);  // Yes to "Save Hall of Fame?", OK to a report
    };
    WhileModal({answer, answer, answer});
    faults::Reset();
    faults::FailNthSystemCall(n);
    EXPECT_EQ(Close(), 0);
    const bool failed = faults::SystemFaultsFired() > 0;
    const faults::Site site = faults::LastSystemFault();

    EXPECT_EQ(faults::OpenFileHandles(), 0);
    ExpectOldOrNew(messages, failed, site);
    return failed;
  }

  void ExpectOldOrNew(std::vector<std::string> messages, bool failed, faults::Site site) {
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "Save Hall of Fame?");
    messages.erase(messages.begin());
    const std::string settings = ReadConfigFile("Bemaze.ini");
    const std::string board4 = ReadConfigFile("BOARD4.HOF");
    ASSERT_TRUE(settings == OldSettings || settings == NewSettings) << settings;
    ASSERT_TRUE(board4 == OldBoard4 || board4 == NewBoard4);
    EXPECT_EQ(ReadConfigFile("BOARD6.HOF"), OldBoard6);
    if (!failed) {
      EXPECT_TRUE(settings == NewSettings && board4 == NewBoard4);
    }

    // The Hall of Fame is saved first. Its file cannot be read again, or created, or it was not
    // written whole; a creation reports the errno the failed call gives.
    if (board4 == OldBoard4) {
      ASSERT_FALSE(messages.empty()) << "a failed Hall of Fame save went unreported";
      const std::string path = ConfigPath("BOARD4.HOF");
      const int code = site == faults::Site::SetFileMode ? EPERM : EACCES;
      EXPECT_TRUE(messages.front() == "Error writing " + path + "." ||
                  messages.front() == "Error " + std::to_string(code) + " creating " + path + "." ||
                  messages.front() ==
                      "Could not read " + path + ", so the new results were not saved in it.")
          << messages.front();
      messages.erase(messages.begin());
    }
    std::vector<std::string> expected;
    if (settings == OldSettings)
      expected.push_back("Could not save the settings in " + ConfigPath("Bemaze.ini") + ".");
    EXPECT_EQ(messages, expected);

    // A temporary file stays only when removing it was the call that failed; the next save
    // clears it once it is stale.
    // The lock file that running copies share stays once made.
    std::vector<std::string> names = {"BOARD4.HOF", "BOARD6.HOF", "Bemaze.ini"};
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(ConfigPath("")))
      if (entry.path().filename() != ".lock") found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    if (site != faults::Site::RemoveFile) {
      EXPECT_EQ(found, names);
    }
  }
};

TEST_F(SaveFaultSweepTest, EveryFailingSystemCallLeavesOldOrNewFilesAndSaysWhichFailed) {
  int n = 1;
  while (CloseWithNthCallFailing(n) && !HasFatalFailure()) ++n;
  EXPECT_GT(n, 10) << "the close made fewer system calls than a save needs";
}

}  // namespace
