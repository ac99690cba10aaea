// The desktop shows a document in the user's viewer, a child process that the system seam
// starts and watches; its end comes back as an event of the wait.
#include "backend/sdl/viewers.h"
#include "backend/system.h"

namespace backend::sdl {

bool ViewersRunning() { return os::ViewersRunning(); }

bool TakeEndedViewer(Event& out) {
  os::EndedViewer ended;
  if (!os::TakeEndedViewer(ended)) return false;
  out = Event{};
  out.type = EventType::ViewerExited;
  out.viewer = ended.viewer;
  out.failed = ended.failed;
  return true;
}

}  // namespace backend::sdl

namespace backend {

ViewerId OpenDocument(const std::string& pathOrUrl) { return os::OpenDocument(pathOrUrl); }

}  // namespace backend
