// The close's saves when the files are shared: another running copy changed the settings file
// since this one read it, or the folder is not the player's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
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
  // A run that has a result for the 4x4 table and switched the sound off: both are saved at close.
  void StartWithAResultAndTheSoundOff() {
    Start();
    hallOfFame[0].entryCount = LoadHallOfFame(0);
    ASSERT_EQ(PlaceHallOfFameResult(hallOfFame[0], 1, 10), 0);
    gameState.settings.sound = SoundOff;
    shellState.settingsChanged = true;
  }
  std::string Folder() const {
    const std::string path = ConfigPath("");
    return path.substr(0, path.size() - 1);
  }
};

// The nine keys in their order, each at its default unless given.
std::string EveryKey(const std::vector<std::pair<std::string, std::string>>& values) {
  std::string file = "[Bemazement]\r\n";
  const char* const defaults[][2] = {
      {"BoardSize", "4"},       {"NumPlayer", "1"},       {"Sound", "150"},
      {"Player1", "Player1"}, {"Player2", "Player2"}, {"Player3", "Player3"},
      {"Player4", "Player4"}, {"Player5", "Player5"}, {"Player6", "Player6"}};
  for (const auto& [key, value] : defaults) {
    std::string line = std::string(key) + "=" + value;
    for (const auto& given : values)
      if (given.first == key) line = given.first + "=" + given.second;
    file += line + "\r\n";
  }
  return file;
}

// The default lines from that key's on.
std::string DefaultsFrom(const std::string& key) {
  const std::string file = EveryKey({});
  return file.substr(file.find(key + "="));
}

struct SettingsCase {
  const char* what;
  std::string atStart;     // the file this copy read ("": none)
  std::string otherSaved;  // the file when it saves, as another copy left it ("": removed)
  void (*change)(GameSettings&);
  std::string expected;
};

// Every key is written, but only those this run changed with this run's values: the others keep
// what the file holds when the save reads it again. Keys already in the file keep their places,
// the missing ones follow in their order.
TEST_F(SharedFilesTest, OnlyTheKeysThisRunChangedAreWrittenOverWhatAnotherCopySaved) {
  const SettingsCase cases[] = {
      {"different keys: both kept (the other copy named the first player, this one chose 8x8)",
       "", EveryKey({{"Player1", "Bravo"}}), [](GameSettings& s) { s.boardSize = 8; },
       EveryKey({{"BoardSize", "8"}, {"Player1", "Bravo"}})},
      {"the same key: the later save's value",
       "[Bemazement]\r\nNumPlayer=2\r\n", "[Bemazement]\r\nNumPlayer=3\r\n",
       [](GameSettings& s) { s.playerCount = 4; },
       "[Bemazement]\r\nNumPlayer=4\r\nBoardSize=4\r\nSound=150\r\n" + DefaultsFrom("Player1")},
      {"a name set back to what was read is not a change, and a value is kept as the file has it",
       "[Bemazement]\r\nPlayer1=Ann\r\n", "[Bemazement]\r\nPlayer1=Zed\r\nBoardSize=5\r\n",
       [](GameSettings& s) {
         std::strcpy(s.playerNames[0], "Ann");
         s.sound = SoundOff;
       },
       "[Bemazement]\r\nPlayer1=Zed\r\nBoardSize=5\r\nNumPlayer=1\r\nSound=151\r\n" +
           DefaultsFrom("Player2")},
      {"the file removed meanwhile: the changed key and the defaults",
       "[Bemazement]\r\nBoardSize=6\r\nPlayer1=Ann\r\n", "",
       [](GameSettings& s) { std::strcpy(s.playerNames[5], "Flo"); },
       EveryKey({{"Player6", "Flo"}})},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.atStart.empty()) std::filesystem::remove(ConfigPath("Bemaze.ini"));
    else WriteConfigFile("Bemaze.ini", c.atStart);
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
    StartWithAResultAndTheSoundOff();
    EXPECT_EQ(gameState.settings.boardSize, 6) << "reading goes on";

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

// BOARD4.HOF -> E/target.hof, in a folder its group may change, and there a second link onto a
// file of the player's: the result is refused with the folder message naming E, the player's
// file stays, and the settings, in the player's own folder, are saved.
TEST_F(SharedFilesTest, ALinkIntoAFolderOthersCanChangeIsRefusedWithTheFolderMessage) {
  const std::string e = Folder() + "-E", v = Folder() + "-V";
  std::filesystem::create_directories(e);
  std::filesystem::create_directories(v);
  ASSERT_EQ(chmod(v.c_str(), 0700), 0);
  WriteConfigFile("Bemaze.ini", "[Bemazement]\r\n");
  std::ofstream(v + "/precious", std::ios::binary) << "the player's own file";
  std::filesystem::create_symlink(v + "/precious", e + "/target.hof");
  std::filesystem::create_symlink(e + "/target.hof", ConfigPath("BOARD4.HOF"));
  ASSERT_EQ(chmod(e.c_str(), 0775), 0);
  StartWithAResultAndTheSoundOff();

  const std::vector<std::string> shown = CloseAnswering();

  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Save Hall of Fame?",
                       "Nothing can be saved in " + e + ": it can be changed by other users."}));
  std::ifstream precious(v + "/precious", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(precious), {}), "the player's own file");
  std::vector<std::string> inE;
  for (const auto& entry : std::filesystem::directory_iterator(e))
    inE.push_back(entry.path().filename().string());
  EXPECT_EQ(inE, std::vector<std::string>{"target.hof"}) << "nothing made in E";
  EXPECT_NE(ReadConfigFile("Bemaze.ini").find("Sound=151\r\n"), std::string::npos);
}

}  // namespace
