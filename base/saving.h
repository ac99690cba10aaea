// Saving into the Windows directory, which every running copy of the game shares. A save holds
// the directory (LockWindowsDirectory) from the first file it reads again to the last one it
// writes, and what went wrong is shown once the outermost hold has ended, so that another copy's
// save never waits for this player to answer a box.
#pragma once

#include <string>

#include "win/kernel.h"
#include "win/types.h"

// How a message names a file of the Windows directory that OpenFile was given by its bare
// name: the whole path it found, however long (one longer than OFSTRUCT holds included), or the
// bare name when there is no Windows directory.
std::string FileNameInMessages(const char* name, const win::OFSTRUCT& info);

// Takes the directory for a save. False when nothing may be written there (it is not the
// user's alone): the player is told once a run, with the folder and why. Every call, whatever
// it returns, is matched by one EndSaving.
bool BeginSaving();
void EndSaving();

// After a save of a file of the Windows directory failed: true when the reason was a folder its
// symbolic links lead into that is not the player's alone, which the player is then told as for
// the directory itself (once a run).
bool TellIfSaveFolderRefused(const char* name);

// A message box about a file: shown at once, or, during a save, when it has ended. A null
// caption is the box's default one.
void ShowFileProblem(win::HWND owner, const std::string& text, const char* caption,
                     win::UINT icon);
