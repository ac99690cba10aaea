// Saving into the Windows directory, which every running copy of the game shares. A save holds
// the directory (LockWindowsDirectory) from the first file it reads again to the last one it
// writes, and what went wrong is shown once the outermost hold has ended, so that another copy's
// save never waits for this player to answer a box.
#pragma once

#include <string>

#include "win/types.h"

// The Windows directory's path, however long; empty when there is none.
std::string WindowsDirectoryText();

// Takes the directory for a save. False when nothing may be written there (it is not the
// user's alone): the player is told once a run, with the folder and why. Every call, whatever
// it returns, is matched by one EndSaving.
bool BeginSaving();
void EndSaving();

// A message box about a file: shown at once, or, during a save, when it has ended. A null
// caption is the box's default one.
void ShowFileProblem(win::HWND owner, const std::string& text, const char* caption,
                     win::UINT icon);
