// The end of the session without the program's own close: a signal (SIGTERM, SIGINT, SIGHUP)
// or the loss of the display. Every top-level window gets WM_ENDSESSION, topmost first, so an
// open dialog hands over what it holds before the window under it saves; then one line on
// standard error says how the program ended and what was saved, and the process ends: exit
// code 0 after a signal when every save succeeded, 1 after a failed save or a lost display.
#pragma once

namespace win::core {

// Where the session end starts: at a Quit from the desktop, with backend::EndRequested(); 0
// does nothing. Runs once: a second signal while it saves
// changes nothing.
void EndSessionBySignal(int signal);
// What the backend runs when the display is gone (registered by ListenForSessionEnd).
void EndSessionWithoutDisplay();
// Whether every top-level window answers WM_QUERYENDSESSION with TRUE.
bool SessionMayEnd();
// Registers EndSessionWithoutDisplay and SessionMayEnd with the backend: at start, and after a
// reset in tests.
void ListenForSessionEnd();

}  // namespace win::core
