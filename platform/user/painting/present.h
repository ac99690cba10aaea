// Putting what changed on the screen: the message loop calls it before it waits, and GdiFlush
// (defined beside it) when a busy wait wants its frame seen.
#pragma once

namespace win::core {

// Presents the dirty part of every top-level surface now.
void PresentAll();

}  // namespace win::core
