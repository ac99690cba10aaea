// The display gone for good (the X server went away or dropped the connection). Includes
// nothing, so that the Xlib side (x11_errors.cpp) can call it.
#pragma once

namespace backend::sdl {

// Runs the platform's handler with every desktop function doing nothing, then ends the
// process with exit code 1. Called by Xlib's I/O error handler, which must not return.
// On another thread than the one that opened the display (the signal watcher waking SDL's
// wait), the thread only stops: the program's own thread meets the loss too, or is already
// ending the session, which must not be cut short.
[[noreturn]] void DisplayLost();
// The thread that opens the display and runs the program (called by Init).
void NoteProgramThread();
// True once the display is lost: nothing may reach it again.
bool DesktopGone();

}  // namespace backend::sdl
