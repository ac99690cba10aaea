// The Hall of Fame's dialogs run without a window system: DialogBox initialises the procedure,
// keeps the texts it sets and presses OK, so that the dialogs' texts see every table.
#include <cstring>
#include <map>
#include <string>

#include "base/shell_state.h"
#include "halloffame/fuzz/dialog_stubs.h"
#include "win/dialog.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/user.h"

ShellState shellState{};

namespace win {
namespace {

const HWND TheDialog = HWND(std::uint16_t{7});
bool ended = false;

}  // namespace

std::map<int, std::string> dialogTexts;
int messageBoxesShown = 0;

int DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC procedure) {
  dialogTexts.clear();
  ended = false;
  procedure(TheDialog, WM_INITDIALOG, 0, 0);
  procedure(TheDialog, WM_COMMAND, IDOK, 0);
  return ended ? 0 : -1;
}

BOOL EndDialog(HWND, int) { return ended = true; }

BOOL SetDlgItemText(HWND, int id, LPCSTR text) {
  dialogTexts[id] = text;
  return TRUE;
}

int GetDlgItemText(HWND, int id, LPSTR buffer, int size) {
  lstrcpyn(buffer, dialogTexts[id].c_str(), size);
  return lstrlen(buffer);
}

LRESULT SendDlgItemMessage(HWND, int, UINT, WPARAM, LPARAM) { return 0; }
HWND GetDlgItem(HWND, int) { return TheDialog; }
HWND SetFocus(HWND) { return HWND(); }
// The desktop's way: a result waits for Exit's question.
BOOL SessionEndsWithoutNotice() { return FALSE; }
HWND GetFocus() { return HWND(); }

// Every name fits a cell that the stubs do not measure.
BOOL GetClientRect(HWND, RECT* rect) {
  *rect = RECT{0, 0, 0x7FFF, 0x7FFF};
  return TRUE;
}
HDC GetDC(HWND) { return HDC(); }
int ReleaseDC(HWND, HDC) { return 1; }
DWORD GetTextExtent(HDC, LPCSTR, int) { return 0; }
LONG GetWindowLong(HWND, int) { return 0; }
LONG SetWindowLong(HWND, int, LONG) { return 0; }

int MessageBox(HWND, LPCSTR, LPCSTR, UINT) {
  ++messageBoxesShown;
  return 1;
}

}  // namespace win
