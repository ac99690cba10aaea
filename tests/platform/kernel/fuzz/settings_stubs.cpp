// The settings reader and writer run without a window system: a message box only counts.
#include "base/shell_state.h"
#include "win/dialog.h"

ShellState shellState{};

namespace win {

int messageBoxesShown = 0;

int MessageBox(HWND, LPCSTR, LPCSTR, UINT) {
  ++messageBoxesShown;
  return 1;
}

}  // namespace win
