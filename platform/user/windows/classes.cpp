// Window classes.
#include "core/resources.h"
#include "win/faults.h"
#include "user/windows/window_system.h"

namespace win {
using namespace core;

ATOM RegisterClass(const WNDCLASS* wndClass) {
  if (faults::ShouldFail(faults::Site::RegisterClass)) return 0;
  // Everything is checked before anything is stored, so a refused class leaves no trace. The name
  // must be a non-empty string, not a number, and the extra bytes must lie between 0 and 1024.
  if (wndClass == nullptr || wndClass->lpfnWndProc == nullptr ||
      wndClass->lpszClassName == nullptr || IS_INTRESOURCE(wndClass->lpszClassName) ||
      wndClass->lpszClassName[0] == '\0' || wndClass->cbWndExtra < 0 ||
      wndClass->cbWndExtra > 1024)
    return 0;
  for (auto& existing : Classes())
    if (ResourceNameEquals(wndClass->lpszClassName, existing->name.c_str())) return 0;
  auto c = std::make_unique<WindowClass>();
  c->name = wndClass->lpszClassName;
  c->style = wndClass->style;
  c->proc = wndClass->lpfnWndProc;
  c->windowExtra = wndClass->cbWndExtra;
  c->instance = wndClass->hInstance;
  c->icon = wndClass->hIcon;
  c->cursor = wndClass->hCursor;
  c->background = wndClass->hbrBackground;
  if (wndClass->lpszMenuName != nullptr && !IS_INTRESOURCE(wndClass->lpszMenuName))
    c->menuName = wndClass->lpszMenuName;
  Classes().push_back(std::move(c));
  // Atoms of the classes the program registers start where the environment's did.
  static ATOM lastAtom = 0xC000;
  // The first class gets 0xC001. After 0xFFFF the count returns to 0xC000 instead of overflowing
  // to 0, which would read as failure.
  lastAtom = static_cast<ATOM>(lastAtom == 0xFFFF ? 0xC000 : lastAtom + 1);
  return lastAtom;
}

// A class that still has windows stays registered. Names are compared just as in RegisterClass, so
// whatever counts as a duplicate there is found here.
BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  if (className == nullptr || IS_INTRESOURCE(className)) return FALSE;
  auto& classes = Classes();
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (!ResourceNameEquals(className, (*it)->name.c_str())) continue;
    if ((*it)->windowCount > 0) return FALSE;
    classes.erase(it);
    return TRUE;
  }
  return FALSE;
}

}  // namespace win
