// The close's saves when the files are shared: another running copy changed the settings file
// since this one read it, or the folder is not the player's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "base/shell_state.h"
#include "engine/game_state.h"
#include "halloffame/hall_of_fame.h"
#include "halloffame/hof_dialogs.h"
#include "shell_test.h"
#include "support/hof_bytes.h"

namespace {

using namespace win;
using shelltest::ShellTest;

class SharedFilesTest : public ShellTest {
 protected:
  // The texts of the boxes the close shows; Yes to "Save Hall of Fame?", OK to the others.
  std::vector<std::string> CloseAnswering() {
    std::vector<std::string> shown;
    const auto answer = [this, &shown] {
      for (const std::string& text : ItemTexts(ActiveWindow()))
        if (text != "OK" && text != "&Yes" && text != "&No") shown.push_back(text);
      PressKey(VK_RETURN);
    };
    WhileModal({answer, answer, answer});
    EXPECT_EQ(Close(), 0);
    return shown;
  }
  std::string Folder() const {
    const std::string path = ConfigPath("");
    return path.substr(0, path.size() - 1);
  }
};

struct SettingsCase {
  const char* what;
  std::string atStart;     // the file this copy read
  std::string otherSaved;  // the file when it saves, as another copy left it ("": removed)
  void (*change)(GameSettings&);
  std::string expected;
};

TEST_F(SharedFilesTest, OnlyTheKeysThisRunChangedAreWrittenOverWhatAnotherCopySaved) {
  const SettingsCase cases[] = {
      {"different keys: both kept",
       "[Bemazement]\r\nBoardSize=6\r\nPlayer1=Ann\r\n",
       "[Bemazement]\r\nBoardSize=6\r\nPlayer1=Ann\r\nSound=151\r\nPlayer2=Bob\r\n",
       [](GameSettings& s) { s.boardSize = 8; },
       "[Bemazement]\r\nBoardSize=8\r\nPlayer1=Ann\r\nSound=151\r\nPlayer2=Bob\r\n"},
      {"the same key: the later save's value",
       "[Bemazement]\r\nNumPlayer=2\r\n", "[Bemazement]\r\nNumPlayer=3\r\n",
       [](GameSettings& s) { s.playerCount = 4; }, "[Bemazement]\r\nNumPlayer=4\r\n"},
      {"a name set back to what was read is not a change",
       "[Bemazement]\r\nPlayer1=Ann\r\n", "[Bemazement]\r\nPlayer1=Zed\r\n",
       [](GameSettings& s) {
         std::strcpy(s.playerNames[0], "Ann");
         s.sound = SoundOff;
       },
       "[Bemazement]\r\nPlayer1=Zed\r\nSound=151\r\n"},
      {"the file removed meanwhile: the changed keys alone",
       "[Bemazement]\r\nBoardSize=6\r\nPlayer1=Ann\r\n", "",
       [](GameSettings& s) { std::strcpy(s.playerNames[5], "Flo"); },
       "[Bemazement]\r\nPlayer6=Flo\r\n"},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteConfigFile("Bemaze.ini", c.atStart);
    Start();
    if (c.otherSaved.empty()) std::filesystem::remove(ConfigPath("Bemaze.ini"));
    else WriteConfigFile("Bemaze.ini", c.otherSaved);
    c.change(gameState.settings);
    shellState.settingsChanged = true;

    EXPECT_EQ(CloseAnswering(), std::vector<std::string>{});

    EXPECT_EQ(ReadConfigFile("Bemaze.ini"), c.expected);
  }
}

struct RefusedFolder {
  const char* what;
  bool (*prepare)(const std::string& folder);  // false: cannot be made here
  const char* why;
};

// One message names the folder and why, for the Hall of Fame and the settings together, and
// nothing is written there; the game read what was there.
TEST_F(SharedFilesTest, AFolderThatIsNotThePlayersAloneIsToldOnceAndNothingIsWritten) {
  const RefusedFolder cases[] = {
      {"writable by its group", [](const std::string& f) { return chmod(f.c_str(), 0770) == 0; },
       "it can be changed by other users"},
      {"writable by everyone", [](const std::string& f) { return chmod(f.c_str(), 0777) == 0; },
       "it can be changed by other users"},
      // Only root can give a folder away; CI runs as root, a developer's run skips this case.
      {"another user's",
       [](const std::string& f) { return geteuid() == 0 && chown(f.c_str(), 4242, 4242) == 0; },
       "it belongs to another user"},
  };
  const std::string oldSettings = "[Bemazement]\r\nBoardSize=6\r\n";
  const std::string oldTable = testsupport::HofFileBytes(1, {{"Old", 3, 30}});
  for (const RefusedFolder& c : cases) {
    SCOPED_TRACE(c.what);
    WriteConfigFile("Bemaze.ini", oldSettings);
    WriteConfigFile("BOARD4.HOF", oldTable);
    std::filesystem::remove(ConfigPath(".lock"));
    chmod(Folder().c_str(), 0700);
    if (!c.prepare(Folder())) {
      std::cout << "skipped \"" << c.what << "\": needs root\n";
      continue;
    }
    Start();
    EXPECT_EQ(gameState.settings.boardSize, 6) << "reading goes on";
    hallOfFame[0].entryCount = LoadHallOfFame(0);
    ASSERT_EQ(PlaceHallOfFameResult(hallOfFame[0], 1, 10), 0);
    gameState.settings.sound = SoundOff;
    shellState.settingsChanged = true;

    const std::vector<std::string> shown = CloseAnswering();

    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Save Hall of Fame?",
                         "Nothing can be saved in " + Folder() + ": " + c.why + "."}));
    EXPECT_EQ(ReadConfigFile("Bemaze.ini"), oldSettings);
    EXPECT_EQ(ReadConfigFile("BOARD4.HOF"), oldTable);
    EXPECT_FALSE(ConfigFileExists(".lock"));
    // The next case starts from the player's own folder.
    ASSERT_EQ(chown(Folder().c_str(), geteuid(), getegid()), 0) << "the folder stays another's";
    chmod(Folder().c_str(), 0700);
  }
}

}  // namespace
