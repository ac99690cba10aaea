// The program's frame: window classes, the main window and its procedure.
#pragma once

#include "win/types.h"

win::BOOL RegisterWindowClasses(win::HINSTANCE instance);
win::HWND CreateMainWindow(win::HINSTANCE instance);
win::LRESULT MAINWNDPROC(win::HWND window, win::UINT message, win::WPARAM wParam,
                         win::LPARAM lParam);
bool SaveSettingsOnExit(win::HWND mainWindow);
