// Dialogs inside user/: the record every dialog window keeps, building and running a dialog
// from a layout in pixels (DialogBox makes one from a template, MessageBox its own), and the
// parts of the dialog manager that the controls call.
#pragma once

#include <string>
#include <vector>

#include "win/dialog.h"

namespace win::core {

inline constexpr char kDialogClassName[] = "#32770";

struct ControlLayout {
  UINT id = 0;
  std::string className;
  std::string text;
  RECT rect{};  // in the dialog's client area
  DWORD style = 0;
};

struct DialogLayout {
  DWORD style = 0;
  RECT client{};  // on the screen
  std::string caption;
  std::vector<ControlLayout> controls;
  UINT backgroundKind = CTLCOLOR_DLG;  // what the background asks WM_CTLCOLOR for
};

struct DialogRecord {
  DLGPROC procedure = nullptr;
  bool ended = false;
  int result = 0;
  HWND focus;          // the control that had the focus when the dialog was last active
  UINT defaultId = 0;  // the template's default push button; 0: none
  UINT backgroundKind = CTLCOLOR_DLG;
};

// nullptr for a window that is no dialog.
DialogRecord* DialogRecordOf(HWND dialog);
void AttachDialogRecord(HWND dialog, const DialogRecord& record);
void ForgetDialogRecord(HWND dialog);
LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the dialog and its controls, disables the owner, sends WM_INITDIALOG, shows the
// dialog and runs the modal loop until EndDialog; then destroys it and gives the owner back its
// activation. -1 when the dialog cannot be made.
int RunDialog(const DialogLayout& layout, HINSTANCE instance, HWND owner, DLGPROC procedure,
              LPARAM param);

// The dialog manager's parts that controls use.
UINT DialogCodeOf(HWND control, MSG* msg = nullptr);
bool IsPushButton(HWND control);
// Moves the focus to a control; an edit field reached so has its whole text selected.
void FocusDialogControl(HWND control, bool selectText);
// A push button gained or lost the focus (`other` is where the focus goes or comes from): the
// focused push button of a dialog shows as its default, and the template's default takes the
// part back when the focus leaves the push buttons.
void PushButtonFocusChanged(HWND button, bool gained, HWND other);
// The WS_GROUP group around a child window, in the order of its parent's children.
std::vector<HWND> GroupAround(HWND control);
// The id Enter sends: the focused push button's, the default push button's, or IDOK.
UINT DefaultCommandId(HWND dialog);

}  // namespace win::core
