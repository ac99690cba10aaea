// The Preferences dialog, driven through its controls with injected clicks and keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/shell_state.h"
#include "engine/game_state.h"
#include "shell_test.h"
#include "win/dialog.h"
#include "win/gdi.h"

namespace {

using namespace win;
using shelltest::ShellTest;

constexpr int FirstNameField = 124;
constexpr int FirstNameLabel = 113;

class PreferencesTest : public ShellTest {
 protected:
  std::function<void(HWND)> Keys(std::vector<UINT> keys) {
    return [this, keys](HWND) {
      for (UINT key : keys) PressKey(key);
    };
  }
  std::function<void(HWND)> Typing(std::string text) {
    return [this, text](HWND) { Type(text); };
  }
  // Clicks into the field and rubs its text out.
  std::function<void(HWND)> ClearField(int id) {
    return [this, id](HWND dialog) {
      ClickItem(dialog, id);
      PressKey(VK_END);
      for (int i = 0; i < PlayerNameSize; ++i) PressKey(VK_BACK);
    };
  }
  static std::string ItemText(HWND dialog, int id) {
    char text[64] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  // A pixel of the main window's own, away from the dialog: it survives unless the main window
  // repaints.
  void MarkMainWindow() {
    HDC dc = GetDC(MainWindow());
    SetPixel(dc, MarkX, MarkY, RGB(1, 2, 3));
    ReleaseDC(MainWindow(), dc);
  }
  bool MarkStillThere() { return Pixel(MainWindow(), MarkX, MarkY) == 0x010203; }
  static constexpr int MarkX = 620, MarkY = 3;
};

// The field has the focus with its text selected, so typing replaces the name; the fifteenth
// and sixteenth characters do not fit, and the fourteen that do come back at the next start.
TEST_F(PreferencesTest, TypedNameReplacesTheFirstAndSurvivesARestart) {
  StartWith(8, 1);
  InPreferences({Typing("lilli illi iljil"), ClickOn(IDOK)});
  EXPECT_STREQ(gameState.settings.playerNames[0], "lilli illi ilj");
  EXPECT_TRUE(shellState.settingsChanged);
  Close();
  Start();
  EXPECT_STREQ(gameState.settings.playerNames[0], "lilli illi ilj");
  Close();
}

// The name fields are narrower than 14 characters: they scroll, so every name the files hold
// can be typed into any row, however wide its letters.
TEST_F(PreferencesTest, FourteenCharacterNamesOfWideLettersAreTakenWhole) {
  const std::string names[] = {"Grace Hopper12", "WWWWWWWWWWWWWW", "MMMMMMMMMMMMMM",
                               "Ada Lovelace 1", "@@@@@@@@@@@@@@", "Wm. W. Wmwmwmw"};
  StartWith(4, 6);
  std::vector<std::function<void(HWND)>> actions;
  for (int row = 0; row < 6; ++row) {
    if (row > 0) actions.push_back(Keys({VK_TAB}));  // selects the next name, as typing replaces it
    actions.push_back(Typing(names[row] + "xy"));     // two more than the field holds
  }
  actions.push_back(ClickOn(IDOK));
  InPreferences(actions);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(gameState.settings.playerNames[row], names[row]) << "row " << row;
  Close();
  const std::string file = ReadConfigFile("Bemaze.ini");
  for (int row = 0; row < 6; ++row) {
    const std::string line = "Player" + std::to_string(row + 1) + "=" + names[row] + "\r\n";
    EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
  }
}

// Even a name that already was the default counts as changed once cleared; the save then
// finds its value as it was read and leaves the file alone.
TEST_F(PreferencesTest, ClearedNameBecomesTheRowsDefault) {
  StartWith(4, 3);
  const std::string file = ReadConfigFile("Bemaze.ini");
  InPreferences({ClearField(FirstNameField + 2), ClickOn(IDOK)});
  EXPECT_STREQ(gameState.settings.playerNames[2], "Player3");
  EXPECT_TRUE(shellState.settingsChanged);
  Close();
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), file);
}

// The radio settings take effect at once and Cancel puts them back; the game in progress is
// untouched and nothing is written at close.
TEST_F(PreferencesTest, CancelRestoresTheSettingsAndLeavesTheGame) {
  StartWith(4, 1);
  const std::string file = ReadConfigFile("Bemaze.ini");
  const GameState before = gameState;
  const RECT boardBefore = ChildRect(shellState.boardWindow);
  GameSettings during{};
  InPreferences({ClickOn(104), ClickOn(108), ClickOn(SoundOff),
                 [&](HWND dialog) {
                   during = gameState.settings;
                   ClickItem(dialog, IDCANCEL);
                 }});
  EXPECT_EQ(during.boardSize, 8);
  EXPECT_EQ(during.playerCount, 3);
  EXPECT_EQ(during.sound, SoundOff);
  EXPECT_EQ(std::memcmp(&gameState, &before, sizeof before), 0);
  EXPECT_EQ(ChildRect(shellState.boardWindow), boardBefore);
  EXPECT_FALSE(shellState.settingsChanged);
  Close();
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), file);
}

TEST_F(PreferencesTest, OkWithoutChangesDealsAnewAndWritesNothing) {
  StartWith(8, 2);
  const std::string file = ReadConfigFile("Bemaze.ini");
  const GameState before = gameState;
  MarkMainWindow();
  InPreferences({ClickOn(IDOK)});
  EXPECT_NE(std::memcmp(before.facePool, gameState.facePool, sizeof before.facePool), 0)
      << "no new deal";
  EXPECT_EQ(gameState.phase, GamePhase::Ready);
  EXPECT_TRUE(MarkStillThere()) << "laid out although no size changed";
  EXPECT_FALSE(shellState.settingsChanged);
  Close();
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), file);
}

TEST_F(PreferencesTest, SoundAloneRepaintsWithoutRelayoutAndIsWrittenAtClose) {
  StartWith(8, 2);
  MarkMainWindow();
  InPreferences({ClickOn(SoundOff), ClickOn(IDOK)});
  EXPECT_TRUE(MarkStillThere()) << "laid out although no size changed";
  EXPECT_TRUE(shellState.settingsChanged);
  Close();
  EXPECT_NE(ReadConfigFile("Bemaze.ini").find("Sound=151\r\n"), std::string::npos);

  Start();
  MarkMainWindow();
  ChooseInPreferences(8, 3);
  EXPECT_FALSE(MarkStillThere()) << "a new player count must lay the window out";
  Close();
}

// Rows out of play are greyed and not read at OK: their names stay, typed changes or not, and
// they are still written; raising the count shows them again.
TEST_F(PreferencesTest, DisabledRowsKeepTheirNames) {
  WriteConfigFile("Bemaze.ini",
                  "[Bemazement]\r\nNumPlayer=4\r\nPlayer1=Ann\r\nPlayer2=Bob\r\nPlayer3=Cy\r\n"
                  "Player4=Di\r\nPlayer5=Ed\r\nPlayer6=Flo\r\n");
  Start();
  std::vector<bool> enabled;
  InPreferences({[&](HWND dialog) {
                   ClickItem(dialog, FirstNameField + 3);
                   PressKey(VK_END);
                   Type("X");
                 },
                 ClickOn(107),
                 [&](HWND dialog) {
                   for (int i = 0; i < MaxPlayers; ++i) {
                     enabled.push_back(IsWindowEnabled(GetDlgItem(dialog, FirstNameField + i)));
                     EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, FirstNameLabel + i)),
                               IsWindowEnabled(GetDlgItem(dialog, FirstNameField + i)));
                   }
                   EXPECT_EQ(ItemText(dialog, FirstNameField + 3), "DiX");
                   ClickItem(dialog, IDOK);
                 }});
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_STREQ(gameState.settings.playerNames[3], "Di");

  std::string shownThird;
  InPreferences({ClickOn(110), [&](HWND dialog) {
                   shownThird = ItemText(dialog, FirstNameField + 2);
                   EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, FirstNameField + 4)));
                   EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, FirstNameField + 5)));
                   ClickItem(dialog, IDCANCEL);
                 }});
  EXPECT_EQ(shownThird, "Cy");
  Close();
  const std::string file = ReadConfigFile("Bemaze.ini");
  for (const char* line : {"Player3=Cy\r\n", "Player4=Di\r\n", "Player6=Flo\r\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line;
}

// Size and player clicks give the first name field the focus with its text selected (typing
// replaces it); sound clicks leave the focus alone.
TEST_F(PreferencesTest, FocusMovesOnSizeAndPlayerClicksOnly) {
  StartWith(4, 2);
  HWND focusAfterSound{};
  InPreferences({ClickOn(FirstNameField + 1), ClickOn(103), Typing("Zed"),
                 ClickOn(FirstNameField + 1), ClickOn(108), Typing("Yan"),
                 ClickOn(FirstNameField + 1), ClickOn(SoundOff),
                 [&](HWND dialog) {
                   focusAfterSound = GetFocus();
                   EXPECT_NE(focusAfterSound, GetDlgItem(dialog, FirstNameField));
                   ClickItem(dialog, IDOK);
                 }});
  EXPECT_STREQ(gameState.settings.playerNames[0], "Yan");
  EXPECT_STREQ(gameState.settings.playerNames[1], "Player2");
  EXPECT_TRUE(focusAfterSound);
  Close();
}

}  // namespace
