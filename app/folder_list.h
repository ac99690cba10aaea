// The folder list "FOLDERS" that the Pictures dialog's Browse opens: the folders inside the one
// shown, a double click (or Enter) going into one, "[..]" going up; OK chooses the folder shown.
#pragma once

#include <string>

#include "win/types.h"

// Starts at folder when it can be listed, else at the home folder, else at the root; true with
// folder set to the one chosen, false when cancelled.
bool ChooseFolder(win::HWND owner, std::string& folder);

// The path one step into a folder's entry, or up for "..", without a trailing "/".
std::string FolderStep(const std::string& folder, const std::string& entry);
