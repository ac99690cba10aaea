// Test controls of the headless document viewer: nothing is launched; every request is kept.
#pragma once

#include <string>
#include <vector>

#include "backend/backend.h"

namespace backend::headless {

// While false, OpenDocument fails as it does when no viewer can be started. True at start.
void SetDocumentViewerAvailable(bool available);
// Every path or URL asked for since the last clear, refused ones included.
const std::vector<std::string>& OpenedDocuments();
void ClearOpenedDocuments();
// The viewer OpenDocument started last (0 before the first).
ViewerId LastViewer();
// Reports the viewer's end to the program, as the desktop does when its process exits:
// failed when it exited with an error (it found nothing to show the document with).
void EndViewer(ViewerId viewer, bool failed);

}  // namespace backend::headless
