// The fuzz target runs without a window system: a message box only counts as shown.
#include "win/dialog.h"

namespace win {

int MessageBox(HWND, LPCSTR, LPCSTR, UINT) { return 1; }
HWND GetFocus() { return HWND(); }

}  // namespace win
