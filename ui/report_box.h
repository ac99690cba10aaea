// The yellow report box with its picture, word-wrapped text and drop shadow.
#pragma once

#include "win/types.h"

void ShowReportBox(win::HINSTANCE instance, win::HWND owner, const char* title,
                   const char* text, win::HBITMAP bitmap);
win::BOOL HMSGSHADOWDLG(win::HWND box, win::UINT message, win::WPARAM wParam,
                        win::LPARAM lParam);
win::LRESULT HSHADOWPOPUPPROC(win::HWND band, win::UINT message, win::WPARAM wParam,
                              win::LPARAM lParam);
