// What a freshly started game shows, for the start scenario and the installed program alike:
// the title, the fitted size, the pattern and frames where the layout puts them, a board of
// backs, and a clock at 000 that stands still until the first press.
#pragma once

#include "e2e/game/game_session.h"

namespace e2e::game {

// Adds a failure for everything that differs; call it with ASSERT_NO_FATAL_FAILURE.
// watchClock: also watch the clock stand still for two seconds.
void CheckStartScreen(const GameSession& game, bool watchClock = false);

}  // namespace e2e::game
