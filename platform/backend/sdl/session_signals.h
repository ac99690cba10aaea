// The signals that end the session (session_signals.cpp).
#pragma once

#include <SDL.h>

namespace backend::sdl {

// Before SDL_Init: our handlers for SIGTERM, SIGINT and SIGHUP instead of SDL's.
void ListenForSignals();
// Before a wait that blocks: the thread that wakes it when one of them comes.
void WatchForEndBeforeWaiting();
// The end has begun (a signal, the display's loss): a save that hangs is given up 10 s on.
void StartSaveDeadline();
// The event by which a signal wakes SDL's wait.
bool IsEndEvent(const SDL_Event& e);

}  // namespace backend::sdl
