/*
 * Each request goes into a list before a switch decides the answer, so changing the switch alters
 * what the caller is told and not what is recorded.
 */
#include "backend/backend.h"
#include "backend/headless/headless_document.h"

namespace backend {
namespace {

bool viewerAvailable = true;
std::vector<std::string> documents;

}  // namespace

bool OpenDocument(const std::string& pathOrUrl) {
  documents.push_back(pathOrUrl);
  return viewerAvailable;
}

namespace headless {
void SetDocumentViewerAvailable(bool available) { viewerAvailable = available; }
const std::vector<std::string>& OpenedDocuments() { return documents; }
void ClearOpenedDocuments() { documents.clear(); }
}  // namespace headless

}  // namespace backend
