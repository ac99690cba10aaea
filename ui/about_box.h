// The about box.
#pragma once

#include <cstdint>

#include "win/types.h"

std::int16_t ShowAboutBox(win::HWND owner, win::HINSTANCE instance, const char* iconName,
                          const char* title);
win::BOOL ABOUTBOXFUNC(win::HWND box, win::UINT message, win::WPARAM wParam,
                       win::LPARAM lParam);
