/*
 * Stands in for the desktop's document viewer: a request is recorded and given an id, and no
 * process starts. Ids count up from 1, so 0 can mean refusal.
 */
#include "backend/backend.h"
#include "backend/headless/headless_desktop.h"
#include "backend/headless/headless_document.h"

namespace backend {
namespace {

bool viewerAvailable = true;
std::vector<std::string> documents;
ViewerId lastViewer = 0;

}  // namespace

ViewerId OpenDocument(const std::string& pathOrUrl) {
  documents.push_back(pathOrUrl);
  return viewerAvailable ? ++lastViewer : 0;
}

namespace headless {
void SetDocumentViewerAvailable(bool available) { viewerAvailable = available; }
const std::vector<std::string>& OpenedDocuments() { return documents; }
// Leaves lastViewer alone, so ids keep rising across clears and are not reused.
void ClearOpenedDocuments() { documents.clear(); }
ViewerId LastViewer() { return lastViewer; }

void EndViewer(ViewerId viewer, bool failed) {
  Event ended;
  ended.type = EventType::ViewerExited;
  ended.viewer = viewer;
  ended.failed = failed;
  TheDesktop().events.push_back(ended);
}
}  // namespace headless

}  // namespace backend
