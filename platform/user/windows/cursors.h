// Cursors and the window icon: what the desktop shows for a window's surface.
#pragma once

#include "user/windows/window_system.h"

namespace win::core {

// Gives a new top-level window's surface its class icon.
void ApplyClassLook(Window& top);
// The mouse is over this surface now: SetCursor applies to it.
void NoteMouseSurface(backend::SurfaceId surface);

}  // namespace win::core
