// The frames the window system draws itself: those of windows without a caption (the desktop
// draws captioned windows' frames) and the borders of child windows.
#pragma once

#include "core/surface.h"

namespace win::core {

// Draws a frame `thickness` pixels wide just inside `outer` (surface coordinates), touching
// only pixels inside `clip`: 1 is a black border; 4 is a dialog frame (a black outer line, then
// the frame colour); thickFrame picks the sizing frame's colour instead.
void DrawWindowFrame(Surface& surface, const RECT& outer, int thickness, bool thickFrame,
                     const RECT& clip);

}  // namespace win::core
