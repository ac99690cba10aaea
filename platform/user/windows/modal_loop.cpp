/*
 * Pumps the shared queue until the caller's condition holds; a condition that changes during the
 * wait is noticed only after another message.
 */
#include "user/windows/modal_loop.h"

namespace win::core {

bool RunModalLoop(const std::function<bool()>& done, const std::function<bool(MSG&)>& filter) {
  MSG msg;
  while (!done()) {
    if (!GetMessage(&msg, HWND(), 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (filter && filter(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return true;
}

}  // namespace win::core
