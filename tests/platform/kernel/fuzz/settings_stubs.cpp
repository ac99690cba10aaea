// The settings reader and writer run without a window system: a message box only counts.
#include "base/shell_state.h"
#include "win/dialog.h"
#include "win/user.h"

ShellState shellState{};

namespace win {

int messageBoxesShown = 0;

HWND GetFocus() { return HWND(); }

int MessageBox(HWND, LPCSTR, LPCSTR, UINT) {
  ++messageBoxesShown;
  return 1;
}

}  // namespace win
