// "Bemaze.ini": what is read at start, what is written at close, and a write that fails.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/settings.h"
#include "base/shell_state.h"
#include "engine/game_state.h"
#include "shell_test.h"
#include "win/faults.h"

namespace {

using namespace win;
using shelltest::ShellTest;

using SettingsTest = ShellTest;

// Indexed by player slot, so slot 0 holds the name that the file keeps under Player1.
const char* const DefaultNames[MaxPlayers] = {"Player1", "Player2", "Player3",
                                              "Player4", "Player5", "Player6"};

// Sound switched off, everything else at its default.
const std::string SoundOffFile =
    "[Bemazement]\r\nBoardSize=4\r\nNumPlayer=1\r\nSound=151\r\nPlayer1=Player1\r\n"
    "Player2=Player2\r\nPlayer3=Player3\r\nPlayer4=Player4\r\nPlayer5=Player5\r\n"
    "Player6=Player6\r\n";

TEST_F(SettingsTest, DefaultsWithoutAFileAndNoFileWrittenAtClose) {
  Start();
  const GameSettings& s = gameState.settings;
  EXPECT_EQ(s.boardSize, 4);
  EXPECT_EQ(s.playerCount, 1);
  EXPECT_EQ(s.sound, SoundOn);
  for (int i = 0; i < MaxPlayers; ++i) EXPECT_STREQ(s.playerNames[i], DefaultNames[i]);
  // A true flag here would make Close save, and the check below for no file would fail.
  EXPECT_FALSE(shellState.settingsChanged);
  EXPECT_EQ(Close(), 0);
  EXPECT_FALSE(ConfigFileExists("Bemaze.ini"));
}

TEST_F(SettingsTest, OddValuesGiveTheDefaults) {
  struct Case {
    const char* lines;
    int boardSize, players, sound;
  };
  // A bad value gives the default, not the nearest good one: BoardSize=10 ends as 4, not 8, and
  // NumPlayer=7 as 1, not 6. Among the sound numbers here, 151 alone switches the sound off.
  const Case cases[] = {
      {"BoardSize=8\r\nNumPlayer=6\r\nSound=151", 8, 6, SoundOff},
      {"BoardSize=6\r\nNumPlayer=3\r\nSound=150", 6, 3, SoundOn},
      {"BoardSize=5\r\nNumPlayer=0\r\nSound=0", 4, 1, SoundOn},
      {"BoardSize=10\r\nNumPlayer=7\r\nSound=1", 4, 1, SoundOn},
      {"BoardSize=-4\r\nNumPlayer=-1\r\nSound=152", 4, 1, SoundOn},
      {"BoardSize=eight\r\nNumPlayer=two\r\nSound=off", 4, 1, SoundOn},
      {"BoardSize=\r\nNumPlayer=", 4, 1, SoundOn},  // no Sound key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteConfigFile("Bemaze.ini", std::string("[Bemazement]\r\n") + c.lines + "\r\n");
    // Without this reset, values read for one row could still be there in the next and hide a key
    // that was not handled.
    gameState = StartingGameState();
    ReadSettings();
    EXPECT_EQ(gameState.settings.boardSize, c.boardSize);
    EXPECT_EQ(gameState.settings.playerCount, c.players);
    EXPECT_EQ(gameState.settings.sound, c.sound);
  }
}

// A key present with no value is an empty name; a missing one its own name; a longer value
// keeps the 14 characters a name slot holds.
TEST_F(SettingsTest, NamesAsTheFileHoldsThem) {
  // Player3 is left out on purpose, while Player2 is there but empty. Player4 has 17 letters, A to
  // Q, and is cut after N, the 14th.
  WriteConfigFile("Bemaze.ini",
                  "[Bemazement]\r\nPlayer1=Ann\r\nPlayer2=\r\nPlayer4=ABCDEFGHIJKLMNOPQ\r\n");
  ReadSettings();
  const GameSettings& s = gameState.settings;
  EXPECT_STREQ(s.playerNames[0], "Ann");
  EXPECT_STREQ(s.playerNames[1], "");
  EXPECT_STREQ(s.playerNames[2], "Player3");
  EXPECT_STREQ(s.playerNames[3], "ABCDEFGHIJKLMN");
}

// A new file holds every key, in their order, and none of the computer players' keys, which
// were not used.
TEST_F(SettingsTest, ANewFileHoldsEveryKeyInItsOrder) {
  Start();
  gameState.settings.sound = SoundOff;
  shellState.settingsChanged = true;
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), SoundOffFile);
}

// Names of rows out of play survive in the file.
TEST_F(SettingsTest, AllSixNamesAreWrittenWhateverThePlayerCount) {
  gameState.settings.playerCount = 2;
  for (int i = 0; i < MaxPlayers; ++i)
    std::snprintf(gameState.settings.playerNames[i], PlayerNameSize, "Name %c", 'A' + i);
  // Called directly, without Start or Close, so neither the flag nor a window plays a part.
  ASSERT_TRUE(WriteSettings());
  // Wipes the names from memory, so those compared below can only have come from the file.
  gameState = StartingGameState();
  ReadSettings();
  EXPECT_EQ(gameState.settings.playerCount, 2);
  for (int i = 0; i < MaxPlayers; ++i)
    EXPECT_EQ(gameState.settings.playerNames[i], "Name " + std::string(1, 'A' + i));
}

TEST_F(SettingsTest, AFourteenCharacterNameSurvivesARestart) {
  Start();
  // Exactly 14 characters, the longest name a slot takes; with its closing zero the text needs 15
  // bytes.
  std::strcpy(gameState.settings.playerNames[5], "Fourteen chars");
  shellState.settingsChanged = true;
  Close();
  Start();
  EXPECT_STREQ(gameState.settings.playerNames[5], "Fourteen chars");
  Close();
}

// The first failing write is reported once, naming the file, and the old file stays whole.
TEST_F(SettingsTest, AFailedWriteIsShownAndKeepsTheOldFile) {
  // Holds one key only, so a save that got through, even in part, would show as a different text
  // at the end.
  const std::string old = "[Bemazement]\r\nBoardSize=6\r\n";
  WriteConfigFile("Bemaze.ini", old);
  Start();
  gameState.settings.sound = SoundOff;
  shellState.settingsChanged = true;
  // Set after Start, so that only the save at close meets the failure.
  faults::FailAlways(faults::Site::ReplaceFile);
  HWND box{}, owner{};
  std::vector<std::string> texts;
  // Stays false unless a second box opens: the second step below waits for a modal window that
  // should not come.
  bool secondBox = false;
  // The steps must be queued before Close, which does not return until the box it opens has been
  // answered.
  WhileModal({[&] {
                box = ActiveWindow();
                owner = GetParent(box);
                texts = ItemTexts(box);
                PressKey(VK_RETURN);
              },
              [&] {
                secondBox = true;
                PressKey(VK_RETURN);
              }});
  // The failed save does not stop the program from closing, and its exit code is still 0.
  EXPECT_EQ(Close(), 0);
  // The count is taken before Reset, which starts the counting afresh.
  EXPECT_EQ(faults::CallCount(faults::Site::ReplaceFile), 1) << "writing went on after a failure";
  faults::Reset();
  EXPECT_TRUE(box);
  EXPECT_EQ(owner, shellState.mainWindow);
  const std::string message = "Could not save the settings in " + ConfigPath("Bemaze.ini") + ".";
  EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end())
      << "the box says: " << ::testing::PrintToString(texts);
  EXPECT_FALSE(secondBox);
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), old);
}

// The file is read once at start and once for the save, however many keys there are.
TEST_F(SettingsTest, TheFileIsReadOnceAtStartAndOnceForTheSave) {
  WriteConfigFile("Bemaze.ini", SoundOffFile);
  faults::Reset();
  Start();
  EXPECT_EQ(gameState.settings.sound, SoundOff);
  EXPECT_EQ(faults::CallCount(faults::Site::OpenFile), 1) << "opened once for nine keys";
  std::strcpy(gameState.settings.playerNames[0], "Ann");
  gameState.settings.sound = SoundOn;
  shellState.settingsChanged = true;
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(faults::CallCount(faults::Site::OpenFile), 1 + 2) << "the old file and the new one";
  std::string expected = SoundOffFile;
  expected.replace(expected.find("Sound=151"), 9, "Sound=150");
  expected.replace(expected.find("Player1=Player1"), 15, "Player1=Ann");
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), expected);
}

// A settings file too large to read (here a sparse one of 100 GB) gives the defaults and is
// left alone by a run that changes nothing; a run that changes a setting saves it in the
// file's place, as the line at start said.
TEST_F(SettingsTest, AFileTooLargeToReadIsReplacedOnlyWhenTheSettingsChange) {
  WriteConfigFile("Bemaze.ini", "[Bemazement]\r\nBoardSize=6\r\n");
  const std::uintmax_t size = std::uintmax_t{100} << 30;
  std::filesystem::resize_file(ConfigPath("Bemaze.ini"), size);
  ::testing::internal::CaptureStderr();
  Start();
  EXPECT_EQ(gameState.settings.boardSize, 4);
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(std::filesystem::file_size(ConfigPath("Bemaze.ini")), size);
  Start();
  gameState.settings.sound = SoundOff;
  shellState.settingsChanged = true;
  EXPECT_EQ(Close(), 0) << "no box about a failed save";
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), SoundOffFile) << "the changed key and the defaults";
  EXPECT_NE(errors.find("bemaze: cannot read " + ConfigPath("Bemaze.ini") + " (larger than 8 MiB)"),
            std::string::npos)
      << errors;
}

// However deep the folder, the message names the whole path of the file it could not save.
TEST_F(SettingsTest, AFailedSaveInADeepFolderNamesItsWholePath) {
  std::string deep = ConfigPath("").substr(0, ConfigPath("").size() - 12);
  while (deep.size() < 3000) deep += "/" + std::string(100, 'f');
  setenv("XDG_CONFIG_HOME", deep.c_str(), 1);
  Start();
  gameState.settings.sound = SoundOff;
  shellState.settingsChanged = true;
  faults::FailAlways(faults::Site::ReplaceFile);
  std::vector<std::string> texts;
  WhileModal({[&] {
    texts = ItemTexts(ActiveWindow());
    PressKey(VK_RETURN);
  }});
  EXPECT_EQ(Close(), 0);
  const std::string message = "Could not save the settings in " + deep + "/bemazement/Bemaze.ini.";
  EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end())
      << "the box says: " << ::testing::PrintToString(texts);
}

}  // namespace
