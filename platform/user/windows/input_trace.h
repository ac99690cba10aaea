// The input trace a player can ask for: one line for each press and release of a button or key
// taken from the queue, telling where it went or why it went nowhere. Internal to user/.
#pragma once

#include <string>

#include "user/windows/queue.h"

namespace win::core {

// A button's press or release (mouse moves are not traced).
void TraceButton(const InputEntry& entry, const std::string& outcome);
void TraceKey(const backend::Event& event, const std::string& outcome);
// How a trace line names a window and a point.
std::string TracedWindowName(const Window& w);
std::string TracedPoint(POINT p);

}  // namespace win::core
