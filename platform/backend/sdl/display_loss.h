// The display gone for good (the X server went away or dropped the connection). Includes
// nothing, so that the Xlib side (x11_errors.cpp) can call it.
#pragma once

namespace backend::sdl {

// Runs the platform's handler with every desktop function doing nothing, then ends the
// process with exit code 1. Called by Xlib's I/O error handler, which must not return.
[[noreturn]] void DisplayLost();
// True once the display is lost: nothing may reach it again.
bool DesktopGone();

}  // namespace backend::sdl
