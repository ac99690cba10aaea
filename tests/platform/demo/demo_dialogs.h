// The program's dialog templates with small procedures of the demo's own.
#pragma once

#include "win/user.h"

void ShowPreferences(win::HWND owner);
void ShowHallOfFame(win::HWND owner);
void ShowNewName(win::HWND owner);
