// Xlib's default error handler ends the process on any protocol error. The errors a running
// game can meet are requests about a window the server has just destroyed (a popup closing
// while an event about it is in flight); they change nothing, so they must not end the game.
// SDL's X11 driver keeps the handler it finds at SDL_Init, calls it from its own, and puts it
// back when it closes its connections at SDL_Quit; an error still unread on its second
// connection (its wake-ups aimed at a popup already destroyed) is handled then. So ours goes in
// first, and is what SDL keeps and puts back.
// Like x11_popups.cpp, this file includes no header of ours (Xlib's macros clash with them).
#include <X11/Xlib.h>

namespace backend::sdl {
namespace {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

void SurviveXErrors() { XSetErrorHandler(IgnoreXError); }

}  // namespace backend::sdl
