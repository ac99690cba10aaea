// Nothing changes until OK, which reads the rows in play and the memory; rows out of play are
// greyed and keep their choice, as the Preferences dialog keeps their names.
#include "app/computer_players.h"

#include "base/shell_state.h"
#include "engine/computer_player.h"
#include "engine/game_state.h"
#include "resources/resource_ids.h"
#include "win/dialog.h"
#include "win/kernel.h"
#include "win/user.h"

using namespace win;

namespace {

int PlayerCount() { return gameState.settings.playerCount; }

int MemoryButton(ComputerMemory memory) {
  return FirstComputerMemoryButton + static_cast<int>(memory);
}

// With one player every row is out of play: that game stays the person's.
bool RowInPlay(int row) { return PlayerCount() >= 2 && row < PlayerCount(); }

// Tab comes into the memory's group at its choice.
void CheckMemoryButton(HWND dialog, int id) {
  CheckRadioButton(dialog, FirstComputerMemoryButton, LastComputerMemoryButton, id);
  for (int button = FirstComputerMemoryButton; button <= LastComputerMemoryButton; ++button) {
    HWND control = GetDlgItem(dialog, button);
    const LONG style = GetWindowLong(control, GWL_STYLE);
    SetWindowLong(control, GWL_STYLE,
                  button == id ? style | LONG{WS_TABSTOP} : style & ~LONG{WS_TABSTOP});
  }
}

// The first row in play takes the focus, else the memory chosen.
void FocusFirstChoice(HWND dialog) {
  int id = MemoryButton(computerSettings.memory);
  if (RowInPlay(0)) id = FirstComputerPlayerCheck;
  SetFocus(GetDlgItem(dialog, id));
}

// A row is known by the player's name, as the score panel shows it, after the row's number,
// which stays its mnemonic. A name's own ampersands are shown, not taken for mnemonics. Without
// a name the row is "Player N".
void LabelRow(HWND dialog, int row) {
  const char* name = gameState.settings.playerNames[row];
  char label[4 + 2 * PlayerNameSize] = "";
  if (name[0] == '\0') {
    wsprintf(label, "Player &%d", row + 1);
  } else {
    int at = wsprintf(label, "&%d ", row + 1);
    for (int i = 0; name[i] != '\0' && i < PlayerNameSize - 1; ++i) {
      if (name[i] == '&') label[at++] = '&';
      label[at++] = name[i];
    }
    label[at] = '\0';
  }
  SetDlgItemText(dialog, FirstComputerPlayerLabel + row, label);
}

BOOL InitialiseComputerPlayers(HWND dialog) {
  for (int row = 0; row < MaxPlayers; ++row) {
    const BOOL inPlay = RowInPlay(row);
    LabelRow(dialog, row);
    EnableWindow(GetDlgItem(dialog, FirstComputerPlayerLabel + row), inPlay);
    EnableWindow(GetDlgItem(dialog, FirstComputerPlayerCheck + row), inPlay);
    CheckDlgButton(dialog, FirstComputerPlayerCheck + row,
                   computerSettings.playedByComputer[row] ? BST_CHECKED : BST_UNCHECKED);
  }
  CheckMemoryButton(dialog, MemoryButton(computerSettings.memory));
  FocusFirstChoice(dialog);
  return FALSE;  // the focus is set
}

ComputerMemory CheckedMemory(HWND dialog) {
  for (int id = FirstComputerMemoryButton; id <= LastComputerMemoryButton; ++id)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED)
      return static_cast<ComputerMemory>(id - FirstComputerMemoryButton);
  return computerSettings.memory;
}

BOOL AcceptComputerPlayers(HWND dialog) {
  ComputerSettings chosen = computerSettings;
  for (int row = 0; row < MaxPlayers; ++row)
    if (RowInPlay(row))
      chosen.playedByComputer[row] =
          IsDlgButtonChecked(dialog, FirstComputerPlayerCheck + row) == BST_CHECKED;
  chosen.memory = CheckedMemory(dialog);
  bool whoPlaysChanged = false;
  for (int row = 0; row < MaxPlayers; ++row)
    whoPlaysChanged |= chosen.playedByComputer[row] != computerSettings.playedByComputer[row];
  if (whoPlaysChanged || chosen.memory != computerSettings.memory)
    shellState.settingsChanged = true;
  computerSettings = chosen;
  EndDialog(dialog, whoPlaysChanged ? DealsAgain : KeepsTheGame);
  return TRUE;
}

BOOL ComputerPlayersDialogCommand(HWND dialog, int id) {
  if (id >= FirstComputerMemoryButton && id <= LastComputerMemoryButton) {
    CheckMemoryButton(dialog, id);
  } else if (id == IDOK) {
    return AcceptComputerPlayers(dialog);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, KeepsTheGame);
  } else {
    return FALSE;  // the check boxes check themselves; labels and the group do nothing
  }
  return TRUE;
}

}  // namespace

BOOL COMPUTERDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return InitialiseComputerPlayers(dialog);
    case WM_COMMAND: return ComputerPlayersDialogCommand(dialog, wParam);
    default: return FALSE;
  }
}
