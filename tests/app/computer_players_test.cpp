// The Computer Players dialog by mouse and by keyboard, and its keys in "Bemaze.ini".
#include <gtest/gtest.h>

#include <string>

#include "app/settings.h"
#include "base/shell_state.h"
#include "engine/computer_player.h"
#include "engine/game_state.h"
#include "shell_test.h"
#include "win/dialog.h"

namespace {

using namespace win;
using shelltest::ShellTest;

class ComputerPlayersTest : public ShellTest {
 protected:
  // Opens the dialog and runs the steps on it; the last one should close it.
  void InComputerPlayers(std::vector<std::function<void(HWND dialog)>> actions) {
    std::vector<std::function<void()>> steps;
    for (auto& action : actions) steps.push_back([this, action] { action(ActiveWindow()); });
    WhileModal(std::move(steps));
    Command(ComputerPlayersCommand);
    EXPECT_EQ(ModalStepsLeft(), 0u) << "the dialog closed before every step ran";
  }
  std::function<void(HWND)> Key(UINT key) {
    return [this, key](HWND) { PressKey(key); };
  }
  std::function<void(HWND)> Letter(const char* typed) {
    return [this, typed](HWND) { Type(typed); };
  }
  static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  // A first pick stands until the next deal, so it tells whether OK dealt anew.
  void TurnUpAFirstTile() {
    Click(shellState.boardWindow, 21, 21);
    ASSERT_FALSE(gameState.firstPickPending);
  }
  bool GameWentOn() const { return !gameState.firstPickPending; }
};

// What StartWith(4, 3) writes; a save adds the other seven of the nine keys every save writes,
// and of the computer players' only those that changed.
const std::string DefaultFile = "[Bemazement]\r\nBoardSize=4\r\nNumPlayer=3\r\n";
const std::string OtherKeys =
    "Sound=150\r\nPlayer1=Player1\r\nPlayer2=Player2\r\nPlayer3=Player3\r\nPlayer4=Player4\r\n"
    "Player5=Player5\r\nPlayer6=Player6\r\n";

TEST_F(ComputerPlayersTest, ByMouseOKKeepsTheChoiceDealsAnewAndTheFileKeepsIt) {
  StartWith(4, 3);
  TurnUpAFirstTile();
  InComputerPlayers({ClickOn(FirstComputerPlayerCheck + 1), ClickOn(FirstComputerMemoryButton + 2),
                     [&](HWND dialog) {
                       EXPECT_TRUE(Checked(dialog, FirstComputerPlayerCheck + 1));
                       EXPECT_TRUE(Checked(dialog, FirstComputerMemoryButton + 2));
                       EXPECT_FALSE(Checked(dialog, FirstComputerMemoryButton + 1));
                       ClickItem(dialog, IDOK);
                     }});
  EXPECT_FALSE(GameWentOn()) << "who plays changed: a new deal";
  EXPECT_TRUE(PlayedByComputer(1));
  EXPECT_FALSE(PlayedByComputer(0));
  EXPECT_EQ(computerSettings.memory, ComputerMemory::Perfect);
  EXPECT_TRUE(shellState.settingsChanged);
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"),
            DefaultFile + OtherKeys + "Computer2=1\r\nComputerMemory=2\r\n");
  Start();
  EXPECT_TRUE(PlayedByComputer(1));
  EXPECT_EQ(computerSettings.memory, ComputerMemory::Perfect);
  EXPECT_EQ(Close(), 0);
}

// Tab goes from box to box and into the memory group at its choice; a label's mnemonic goes to
// its box, Space checks it, a choice's mnemonic picks it, Enter is OK.
TEST_F(ComputerPlayersTest, ByKeyboardAlone) {
  StartWith(4, 3);
  std::vector<int> focus;
  auto noteFocus = [&](HWND) { focus.push_back(GetDlgCtrlID(GetFocus())); };
  InComputerPlayers({noteFocus, Key(VK_TAB), noteFocus, Key(VK_TAB), noteFocus, Key(VK_TAB),
                     noteFocus, Letter("3"), noteFocus, Key(VK_SPACE), Letter("f"),
                     [&](HWND dialog) {
                       EXPECT_TRUE(Checked(dialog, FirstComputerPlayerCheck + 2));
                       EXPECT_TRUE(Checked(dialog, FirstComputerMemoryButton));
                       PressKey(VK_RETURN);
                     }});
  const int first = FirstComputerPlayerCheck;
  EXPECT_EQ(focus, (std::vector<int>{first, first + 1, first + 2, FirstComputerMemoryButton + 1,
                                     first + 2}))
      << "rows 4 to 6 are out of play and skipped; the memory group shows its choice";
  EXPECT_TRUE(PlayedByComputer(2));
  EXPECT_EQ(computerSettings.memory, ComputerMemory::Forgetful);
  EXPECT_EQ(Close(), 0);
}

TEST_F(ComputerPlayersTest, EscapeAndCancelChangeNothing) {
  StartWith(4, 2);
  const std::string file = ReadConfigFile("Bemaze.ini");
  TurnUpAFirstTile();
  InComputerPlayers({ClickOn(FirstComputerPlayerCheck), ClickOn(FirstComputerMemoryButton),
                     Key(VK_ESCAPE)});
  InComputerPlayers({ClickOn(FirstComputerPlayerCheck + 1), ClickOn(IDCANCEL)});
  EXPECT_TRUE(GameWentOn());
  EXPECT_FALSE(PlayedByComputer(0) || PlayedByComputer(1));
  EXPECT_EQ(computerSettings.memory, ComputerMemory::Good);
  EXPECT_FALSE(shellState.settingsChanged);
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), file) << "nothing to write";
}

// Only the memory changed: the game goes on, and the file records it.
TEST_F(ComputerPlayersTest, AChangeOfMemoryAloneKeepsTheGame) {
  StartWith(4, 2);
  TurnUpAFirstTile();
  InComputerPlayers({ClickOn(FirstComputerMemoryButton), ClickOn(IDOK)});
  EXPECT_TRUE(GameWentOn());
  EXPECT_EQ(computerSettings.memory, ComputerMemory::Forgetful);
  EXPECT_TRUE(shellState.settingsChanged);
  // OK with nothing changed keeps the game too.
  shellState.settingsChanged = false;
  InComputerPlayers({ClickOn(IDOK)});
  EXPECT_TRUE(GameWentOn());
  EXPECT_FALSE(shellState.settingsChanged);
  EXPECT_EQ(Close(), 0);
}

// Each row is known by its player's name, after the number that is its mnemonic; a name's
// ampersand shows as itself, and a row without a name is "Player N".
TEST_F(ComputerPlayersTest, TheRowsShowThePlayersNames) {
  WriteConfigFile("Bemaze.ini",
                  "[Bemazement]\r\nNumPlayer=4\r\nPlayer1=Alice\r\nPlayer2=\r\nPlayer3=Tom & Jerry\r\n"
                  "Player4=Maximilianusz\r\n");
  Start();
  std::vector<std::string> labels;
  int focusAfterThree = 0;
  InComputerPlayers({[&](HWND dialog) {
                       for (int row = 0; row < MaxPlayers; ++row) {
                         char text[64] = "";
                         GetDlgItemText(dialog, FirstComputerPlayerLabel + row, text, sizeof text);
                         labels.push_back(text);
                       }
                     },
                     Letter("3"), [&](HWND) { focusAfterThree = GetDlgCtrlID(GetFocus()); },
                     Key(VK_ESCAPE)});
  EXPECT_EQ(labels, (std::vector<std::string>{"&1 Alice", "Player &2", "&3 Tom && Jerry",
                                              "&4 Maximilianusz", "&5 Player5", "&6 Player6"}));
  EXPECT_EQ(focusAfterThree, FirstComputerPlayerCheck + 2) << "3 goes to Tom & Jerry's box";
  EXPECT_EQ(Close(), 0);
}

// Rows beyond the players are greyed and keep their choice; with one player every row is.
TEST_F(ComputerPlayersTest, RowsOutOfPlayAreDisabledAndKeepTheirChoice) {
  for (int players : {1, 2, 6}) {
    SCOPED_TRACE(players);
    WriteConfigFile("Bemaze.ini", "[Bemazement]\r\nNumPlayer=" + std::to_string(players) +
                                      "\r\nComputer5=1\r\n");
    Start();
    InComputerPlayers({[&](HWND dialog) {
      for (int row = 0; row < MaxPlayers; ++row) {
        const bool inPlay = players > 1 && row < players;
        EXPECT_EQ(Enabled(dialog, FirstComputerPlayerCheck + row), inPlay) << row;
        EXPECT_EQ(Enabled(dialog, FirstComputerPlayerLabel + row), inPlay) << row;
      }
      EXPECT_TRUE(Checked(dialog, FirstComputerPlayerCheck + 4));
      EXPECT_TRUE(Enabled(dialog, FirstComputerMemoryButton));
      ClickItem(dialog, IDOK);
    }});
    EXPECT_TRUE(computerSettings.playedByComputer[4]);
    EXPECT_EQ(PlayedByComputer(4), players == 6);
    EXPECT_EQ(Close(), 0);
  }
}

// Only "0" and "1", and "0" to "2" for the memory, are values; anything else is the default.
TEST_F(ComputerPlayersTest, OddValuesInTheFileGiveTheDefaults) {
  struct Case {
    const char* lines;
    bool first, second;
    ComputerMemory memory;
  };
  using enum ComputerMemory;
  const Case cases[] = {
      {"Computer1=1\r\nComputer2=0\r\nComputerMemory=0", true, false, Forgetful},
      {"Computer2=1\r\nComputerMemory=2", false, true, Perfect},
      {"Computer1=2\r\nComputer2=x\r\nComputerMemory=3", false, false, Good},
      {"Computer1=10\r\nComputer2=-1\r\nComputerMemory=-1", false, false, Good},
      {"Computer1=1x\r\nComputer2=\r\nComputerMemory=Perfect", false, false, Good},
      {"Computer1=01\r\nComputerMemory=22", false, false, Good},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteConfigFile("Bemaze.ini", std::string("[Bemazement]\r\nNumPlayer=2\r\n") + c.lines + "\r\n");
    gameState = StartingGameState();
    ReadSettings();
    EXPECT_EQ(computerSettings.playedByComputer[0], c.first);
    EXPECT_EQ(computerSettings.playedByComputer[1], c.second);
    EXPECT_EQ(computerSettings.memory, c.memory);
  }
}

// A key the file held is written back even at its default value, so that a choice undone
// leaves no stale key behind; the keys the file never held stay out of it.
TEST_F(ComputerPlayersTest, AChoiceUndoneIsWrittenBack) {
  WriteConfigFile("Bemaze.ini", DefaultFile + "Computer2=1\r\n");
  Start();
  InComputerPlayers({ClickOn(FirstComputerPlayerCheck + 1), ClickOn(IDOK)});
  EXPECT_FALSE(PlayedByComputer(1));
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), DefaultFile + "Computer2=0\r\n" + OtherKeys);
}

}  // namespace
