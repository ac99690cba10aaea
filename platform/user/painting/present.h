// The seam the other way: drawing asks the window system to put what changed on the screen.
// user/ implements it; gdi/ calls it from GdiFlush.
#pragma once

namespace win::core {

// Presents the dirty part of every top-level surface now.
void PresentAll();

}  // namespace win::core
