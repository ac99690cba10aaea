// TEST-ONLY (compiled with BEMAZE_TEST_HOOKS): the rules every dealt game keeps between two
// messages, checked by the BEMAZE_TEST_INVARIANTS hook.
#pragma once

#include <string>

#include "engine/game_state.h"

// "" when the record keeps every rule, else what is wrong.
std::string BrokenGameInvariant(const GameState& game);
