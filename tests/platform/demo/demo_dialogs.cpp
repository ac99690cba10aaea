/*
 * Fills three modal dialogs with sample data and lets the user try them; nothing entered is read
 * back. Each Show function gives DialogBox a template name and a procedure, and returns only after
 * that procedure has called EndDialog. The procedures fill the controls on WM_INITDIALOG, before
 * the dialog is seen, and react to ids on WM_COMMAND. The instance comes from the owner, which
 * must therefore be an existing window.
 */
#include "demo_dialogs.h"

#include <cstdio>

using namespace win;

namespace {

// Controls are addressed by runs of ids: for player i, counted from 0, the label is 113 + i and
// the edit field 124 + i. The radio buttons form the ranges 102 to 104, 106 to 111 and 150 to 151,
// each with one button checked.
BOOL PreferencesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      for (int i = 0; i < 6; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Player%d", i + 1);
        SendDlgItemMessage(dialog, 124 + i, EM_LIMITTEXT, 14, 0);
        SetDlgItemText(dialog, 124 + i, name);
        // Two rows are enabled to agree with button 107, checked below, which means 107 - 105 = 2
        // players.
        EnableWindow(GetDlgItem(dialog, 113 + i), i < 2);
        EnableWindow(GetDlgItem(dialog, 124 + i), i < 2);
      }
      CheckRadioButton(dialog, 102, 104, 103);
      CheckRadioButton(dialog, 106, 111, 107);
      CheckRadioButton(dialog, 150, 151, 150);
      SetFocus(GetDlgItem(dialog, 124));
      SendDlgItemMessage(dialog, 124, EM_SETSEL, 0, MAKELPARAM(0, 32767));
      // FALSE keeps the focus set above; TRUE would have the dialog manager choose the control.
      return FALSE;
    case WM_COMMAND:
      if (wParam >= 102 && wParam <= 104) CheckRadioButton(dialog, 102, 104, wParam);
      if (wParam >= 106 && wParam <= 111) {
        CheckRadioButton(dialog, 106, 111, wParam);
        for (int i = 0; i < 6; ++i) {
          // Button 109 gives 4: rows 0 to 3 are enabled, 4 and 5 disabled. The names in disabled
          // rows are kept.
          EnableWindow(GetDlgItem(dialog, 113 + i), i < static_cast<int>(wParam) - 105);
          EnableWindow(GetDlgItem(dialog, 124 + i), i < static_cast<int>(wParam) - 105);
        }
      }
      if (wParam == 150 || wParam == 151) CheckRadioButton(dialog, 150, 151, wParam);
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

// Row k uses the ids 500, 600, 700 and 800 plus k. For k = 2 they show 3, Carol, 5 and 175.
BOOL HallOfFameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  static const char* names[] = {"Ann", "Bob", "Carol"};
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemText(dialog, 400, "6x6 Board");
      for (int k = 0; k < 5; ++k) {
        SetDlgItemInt(dialog, 500 + k, static_cast<UINT>(k + 1), FALSE);
        // There are only three names: the last two rows get their number alone, and going on would
        // read past the array.
        if (k >= 3) continue;
        SetDlgItemText(dialog, 600 + k, names[k]);
        SetDlgItemInt(dialog, 700 + k, static_cast<UINT>(2 * k + 1), FALSE);
        SetDlgItemInt(dialog, 800 + k, static_cast<UINT>(95 + 40 * k), FALSE);
      }
      return TRUE;
    case WM_COMMAND:
      // Only IDOK closes this box; a cancel command is taken as handled and leaves it open.
      if (wParam == IDOK) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

BOOL NewNameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemText(dialog, 300, "Board size 6x6");
      SendDlgItemMessage(dialog, 400, EM_LIMITTEXT, 14, 0);
      SetDlgItemText(dialog, 400, "Player1");
      SetFocus(GetDlgItem(dialog, 400));
      // Selects the whole suggested name, so that typing replaces it.
      SendDlgItemMessage(dialog, 400, EM_SETSEL, 0, MAKELPARAM(0, 32767));
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK) EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void ShowPreferences(HWND owner) { DialogBox(GetWindowInstance(owner), "CONCEN", owner, PreferencesProc); }
void ShowHallOfFame(HWND owner) { DialogBox(GetWindowInstance(owner), "HOF", owner, HallOfFameProc); }
void ShowNewName(HWND owner) { DialogBox(GetWindowInstance(owner), "NEW_NAME", owner, NewNameProc); }
