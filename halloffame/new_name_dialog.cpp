// NEW_NAME: "Congratulations!" and the name to store with the new result. There is no Cancel:
// the dialog closes only through OK, so a name (perhaps an empty one) is always taken.
#include "engine/game_state.h"
#include "halloffame/hof_dialogs.h"
#include "resources/resource_ids.h"
#include "win/dialog.h"
#include "win/kernel.h"

using namespace win;

namespace {

constexpr int MaxNameLength = sizeof pendingName - 1;

void InitNewNameDialog(HWND dialog) {
  const int side = BoardSizeOfIndex(shownBoardIndex);
  char text[32];
  wsprintf(text, "Board size %dx%d", side, side);
  SetDlgItemText(dialog, NewNameBoardSizeText, text);
  SendDlgItemMessage(dialog, NewNameField, EM_LIMITTEXT, MaxNameLength, 0);
  SetDlgItemText(dialog, NewNameField, pendingName);
  SetFocus(GetDlgItem(dialog, NewNameField));
  SendDlgItemMessage(dialog, NewNameField, EM_SETSEL, 0, MAKELPARAM(0, 32767));
}

// The name in the field is the result's: at OK, and when the session ends with the dialog open
// (nobody will press OK then; the dialog stays, and the main window saves after this).
void KeepTypedName(HWND dialog) {
  GetDlgItemText(dialog, NewNameField, pendingName, sizeof pendingName);
  NameNewResult();
}

void TakeNewName(HWND dialog) {
  KeepTypedName(dialog);
  EndDialog(dialog, 0);
}

}  // namespace

BOOL NEWNAMEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitNewNameDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (wParam != IDOK) return FALSE;  // Esc (IDCANCEL) leaves the dialog open
      TakeNewName(dialog);
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) KeepTypedName(dialog);
      return TRUE;
  }
  return FALSE;
}
