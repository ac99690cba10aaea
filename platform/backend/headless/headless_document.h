// Test controls of the headless document viewer: nothing is launched; every request is kept.
#pragma once

#include <string>
#include <vector>

namespace backend::headless {

// While false, OpenDocument fails as it does when no viewer can be started. True at start.
void SetDocumentViewerAvailable(bool available);
// Every path or URL asked for since the last clear, refused ones included.
const std::vector<std::string>& OpenedDocuments();
void ClearOpenedDocuments();

}  // namespace backend::headless
