// The settings take effect as the radio buttons are clicked; Cancel puts them back, OK reads
// the names, deals anew and lays the window out again when a size changed.
#include "app/preferences.h"

#include "app/layout.h"
#include "base/shell_state.h"
#include "engine/deal.h"
#include "engine/game_state.h"
#include "resources/resource_ids.h"
#include "win/dialog.h"
#include "win/kernel.h"
#include "win/user.h"

using namespace win;

namespace {

// The settings as the dialog found them.
struct PreferencesSnapshot {
  std::int16_t boardSize;
  std::int16_t playerCount;
  std::int16_t sound;
  char playerNames[MaxPlayers][PlayerNameSize];
};
PreferencesSnapshot preferencesSnapshot;

constexpr int MaxNameLength = PlayerNameSize - 1;

GameSettings& Settings() { return gameState.settings; }

int BoardSizeButton(int boardSize) { return FirstBoardSizeButton + BoardIndex(boardSize); }
int PlayerButton(int playerCount) { return FirstPlayerCountButton - 1 + playerCount; }

void FocusFirstName(HWND dialog) {
  SetFocus(GetDlgItem(dialog, FirstNameField));
  SendDlgItemMessage(dialog, FirstNameField, EM_SETSEL, 0, MAKELPARAM(0, 32767));
}

// Rows out of play are greyed; their names stay as they are.
void EnableNameRows(HWND dialog) {
  for (int i = 0; i < MaxPlayers; ++i) {
    BOOL inPlay = i < Settings().playerCount;
    EnableWindow(GetDlgItem(dialog, FirstNameLabel + i), inPlay);
    EnableWindow(GetDlgItem(dialog, FirstNameField + i), inPlay);
  }
}

BOOL InitialisePreferences(HWND dialog) {
  preferencesSnapshot.boardSize = Settings().boardSize;
  preferencesSnapshot.playerCount = Settings().playerCount;
  preferencesSnapshot.sound = Settings().sound;
  for (int i = 0; i < MaxPlayers; ++i) {
    lstrcpy(preferencesSnapshot.playerNames[i], Settings().playerNames[i]);
    SendDlgItemMessage(dialog, FirstNameField + i, EM_LIMITTEXT, MaxNameLength, 0);
    SetDlgItemText(dialog, FirstNameField + i, Settings().playerNames[i]);
  }
  EnableNameRows(dialog);
  CheckRadioButton(dialog, FirstBoardSizeButton, LastBoardSizeButton,
                   BoardSizeButton(Settings().boardSize));
  CheckRadioButton(dialog, FirstPlayerCountButton, LastPlayerCountButton,
                   PlayerButton(Settings().playerCount));
  CheckRadioButton(dialog, SoundOnButton, SoundOffButton, Settings().sound);
  FocusFirstName(dialog);
  return FALSE;  // the focus is set
}

void ChooseBoardSize(HWND dialog, int id) {
  CheckRadioButton(dialog, FirstBoardSizeButton, LastBoardSizeButton, id);
  Settings().boardSize = BoardSizeOfIndex(id - FirstBoardSizeButton);
  FocusFirstName(dialog);
}

void ChoosePlayerCount(HWND dialog, int id) {
  CheckRadioButton(dialog, FirstPlayerCountButton, LastPlayerCountButton, id);
  Settings().playerCount = static_cast<std::int16_t>(id - (FirstPlayerCountButton - 1));
  EnableNameRows(dialog);
  FocusFirstName(dialog);
}

// The focus stays where it is.
void ChooseSound(HWND dialog, int id) {
  Settings().sound = static_cast<std::int16_t>(id);
  CheckRadioButton(dialog, SoundOnButton, SoundOffButton, id);
}

// Only the rows in play are read; an emptied name becomes the row's default.
void ReadNames(HWND dialog) {
  for (int i = 0; i < Settings().playerCount; ++i) {
    char* name = Settings().playerNames[i];
    GetDlgItemText(dialog, FirstNameField + i, name, PlayerNameSize);
    if (lstrcmp(name, preferencesSnapshot.playerNames[i]) != 0)
      shellState.settingsChanged = true;
    if (name[0] == '\0') DefaultPlayerName(i);
  }
}

// The children are repainted in place when neither size changed, else laid out anew.
void ShowNewGame() {
  if (Settings().boardSize == preferencesSnapshot.boardSize &&
      Settings().playerCount == preferencesSnapshot.playerCount) {
    InvalidateRect(shellState.scorePanelWindow, &shellState.scorePanelClientRect, FALSE);
    UpdateWindow(shellState.scorePanelWindow);
    InvalidateRect(shellState.boardWindow, &shellState.boardClientRect, FALSE);
    UpdateWindow(shellState.boardWindow);
  } else {
    PlaceScorePanel();
    PlaceBoard(false);
    LayoutMainWindow(shellState.mainWindow, true);
  }
}

// Every OK deals, even when nothing changed.
BOOL AcceptPreferences(HWND dialog) {
  ReadNames(dialog);
  EndDialog(dialog, 0);
  StartNewGame();
  if (Settings().boardSize != preferencesSnapshot.boardSize ||
      Settings().playerCount != preferencesSnapshot.playerCount ||
      Settings().sound != preferencesSnapshot.sound)
    shellState.settingsChanged = true;
  ShowNewGame();
  return TRUE;
}

// The names were never touched and the game goes on as it was.
BOOL CancelPreferences(HWND dialog) {
  Settings().boardSize = preferencesSnapshot.boardSize;
  Settings().playerCount = preferencesSnapshot.playerCount;
  Settings().sound = preferencesSnapshot.sound;
  EndDialog(dialog, 0);
  return TRUE;
}

BOOL PreferencesDialogCommand(HWND dialog, int id) {
  if (id >= FirstBoardSizeButton && id <= LastBoardSizeButton) {
    ChooseBoardSize(dialog, id);
  } else if (id >= FirstPlayerCountButton && id <= LastPlayerCountButton) {
    ChoosePlayerCount(dialog, id);
  } else if (id == SoundOnButton || id == SoundOffButton) {
    ChooseSound(dialog, id);
  } else if (id == IDOK) {
    return AcceptPreferences(dialog);
  } else if (id == IDCANCEL) {
    return CancelPreferences(dialog);
  } else {
    return FALSE;  // group boxes, labels, edit-field notifications
  }
  return TRUE;
}

}  // namespace

void DefaultPlayerName(int slot) {
  if (slot < 0 || slot >= MaxPlayers) return;
  wsprintf(Settings().playerNames[slot], "Player%d", slot + 1);
}

BOOL SETUPDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return InitialisePreferences(dialog);
    case WM_COMMAND: return PreferencesDialogCommand(dialog, wParam);
    default: return FALSE;
  }
}
