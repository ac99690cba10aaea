// Xlib's default error handler ends the process on any protocol error. The errors a running
// game can meet are requests about a window the server has just destroyed (a popup closing
// while an event about it is in flight); they change nothing, so they must not end the game.
// SDL's X11 driver keeps the handler it finds at SDL_Init, calls it from its own, and puts it
// back when it closes its connections at SDL_Quit; an error still unread on its second
// connection (its wake-ups aimed at a popup already destroyed) is handled then. So ours goes in
// first, and is what SDL keeps and puts back.
// A broken connection (the X server went away) is Xlib's I/O error, whose default handler
// prints a line and exits: ours saves first, and does not return either. SDL 2.26 sets no I/O
// handler of its own in anything the game calls (SDL_Init, windows and their surfaces, text
// input, the clipboard, cursors, waits, audio: looked at after each); ours is set again after
// SDL_Init all the same, so it is the one in force whatever SDL does there.
// Like x11_popups.cpp, this file includes no header of ours but the one that includes nothing
// (Xlib's macros clash with the others).
#include <X11/Xlib.h>

#include "backend/sdl/display_loss.h"

namespace backend::sdl {
namespace {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

[[noreturn]] int LeaveLostDisplay(Display*) { DisplayLost(); }

}  // namespace

void SurviveXErrors() {
  XSetErrorHandler(IgnoreXError);
  XSetIOErrorHandler(LeaveLostDisplay);
}

}  // namespace backend::sdl
