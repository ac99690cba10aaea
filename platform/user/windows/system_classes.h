// The seam to the controls' window classes ("button", "static", "edit", the dialog class):
// when CreateWindow (or anyone) asks for a class that is not registered, the window system
// asks here first, so the controls can register theirs on first use and again after a reset
// of the window system. The controls implement it; until then nothing is registered.
#pragma once

#include "win/types.h"

namespace win::core {

// Registers the system class `name` if there is one of that name; true when it did.
bool RegisterSystemClass(LPCSTR name);

}  // namespace win::core
