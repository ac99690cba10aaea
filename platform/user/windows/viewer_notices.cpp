// Notices of the document viewers started for a window: a viewer that finds nothing to show a
// document with says so only when its process ends, long after the call that started it
// returned, so the window that asked is told by a posted message.
#include <map>

#include "user/windows/window_system.h"

namespace win::core {
namespace {

struct Notice {
  HWND window;
  UINT message;
};

std::map<backend::ViewerId, Notice>& Notices() {
  static std::map<backend::ViewerId, Notice> notices;
  return notices;
}

}  // namespace

void PostWhenViewerFails(backend::ViewerId viewer, HWND window, UINT message) {
  if (viewer != 0 && IsWindow(window)) Notices()[viewer] = {window, message};
}

void ViewerEnded(backend::ViewerId viewer, bool failed) {
  auto it = Notices().find(viewer);
  if (it == Notices().end()) return;
  const Notice notice = it->second;
  Notices().erase(it);
  if (failed) PostMessage(notice.window, notice.message, 0, 0);  // a window gone drops it
}

void ResetViewerNotices() { Notices().clear(); }

}  // namespace win::core
