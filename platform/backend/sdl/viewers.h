// The document viewers still running, for the event wait: it looks at them while there are
// any, since a viewer that finds no browser says so only by its exit status.
#pragma once

#include "backend/backend.h"

namespace backend::sdl {

// How often a wait looks at running viewers; there is no waking on a child's end.
inline constexpr int ViewerPollMs = 200;

bool ViewersRunning();
// A viewer that has ended since the last call, reaped (no zombie stays); false when none has.
bool TakeEndedViewer(Event& out);

}  // namespace backend::sdl
