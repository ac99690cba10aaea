// The main window's menu and accelerator commands.
#pragma once

#include "win/types.h"

// id: the command id of WM_COMMAND; ids the menu does not have are ignored.
void MainWindowCommand(win::HWND mainWindow, int id);

// Asks the help viewer for "bemaze.hlp"; tells the player when no viewer could be started.
void RequestHelp(win::UINT command, std::uintptr_t data);
// Tells the player that the help viewer could not be started (also when a started one failed).
void ReportHelpFailure();
