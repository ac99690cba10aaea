// WinHelp: the help viewer. "bemaze.hlp" is the folder of HTML pages installed beside the
// program (share/bemazement/help); a page opens in the user's browser.
#pragma once

#include <cstdint>

#include "win/types.h"

namespace win {

inline constexpr UINT HELP_CONTEXT = 1;     // data: a context number (shows the index)
inline constexpr UINT HELP_QUIT = 2;        // the program needs the viewer no more
inline constexpr UINT HELP_INDEX = 3;
inline constexpr UINT HELP_HELPONHELP = 4;
inline constexpr UINT HELP_KEY = 0x0101;    // data: the keyword, a const char* cast to data

// Posted to the window that asked for a page when the viewer it was handed to ends with a
// failure (it found no browser to show it in): the same news as a FALSE from WinHelp, come
// later. wParam and lParam are 0. One of this platform's own messages, below WM_USER.
inline constexpr UINT WM_HELPFAILED = 0x03F0;

// data is wide enough for a pointer: reinterpret_cast<std::uintptr_t>("how to play").
// TRUE when the page was handed to a viewer (HELP_QUIT: always); should the viewer then fail,
// the window gets WM_HELPFAILED. FALSE when the help file is unknown, its pages are missing or
// no viewer could be started; the caller decides whether to tell the user.
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, std::uintptr_t data);

}  // namespace win
