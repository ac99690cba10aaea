// The desktop's own frame around a window: where the window manager really draws it, which
// may differ from the frame of the window's style that GetWindowRect counts with.
#pragma once

#include "win/types.h"

namespace win {

using HRESULT = LONG;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

inline constexpr DWORD DWMWA_EXTENDED_FRAME_BOUNDS = 9;

// DWMWA_EXTENDED_FRAME_BOUNDS into a RECT: the screen rectangle of the frame the desktop draws
// around a top-level window. E_FAIL when it draws none (no window manager), for any other
// attribute, a bad handle or a size that is not a RECT's.
HRESULT DwmGetWindowAttribute(HWND window, DWORD attribute, void* value, DWORD size);

}  // namespace win
