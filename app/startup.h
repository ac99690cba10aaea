// The program's start: what WinMain does before its message loop, and the loop itself. The
// test fixture boots the program through the same StartBemazement.
#pragma once

#include "win/user.h"

// Hooks the engine to the shell, registers the classes (first copy only), creates the main
// window, sends it the initialisation message, shows and paints it. 0 when the classes or the
// window could not be made.
win::HWND StartBemazement(win::HINSTANCE instance, win::HINSTANCE previous, int show);

// One message of the main loop: the accelerators, then the board's keys, else translated and
// dispatched.
void HandleLoopMessage(win::MSG& message);

// Runs until WM_QUIT; returns its exit code.
int RunMessageLoop();
