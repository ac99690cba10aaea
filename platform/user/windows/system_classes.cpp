// The window classes of the controls, dialogs and menus, registered the first time a window of
// one is made (and again after the window system was reset).
#include "user/windows/system_classes.h"

#include "core/resources.h"
#include "user/controls/controls.h"
#include "user/dialogs/dialog_records.h"
#include "user/menus/menu_popup.h"

namespace win::core {
namespace {

struct SystemClass {
  LPCSTR name;
  WNDPROC procedure;
  LPCSTR cursor;
  UINT style = 0;
};

const SystemClass kSystemClasses[] = {
    {"button", ButtonWindowProc, IDC_ARROW},
    {"static", StaticWindowProc, IDC_ARROW},
    {"edit", EditWindowProc, IDC_IBEAM},
    {"listbox", ListBoxWindowProc, IDC_ARROW, CS_DBLCLKS},  // a double click opens a row
    {kDialogClassName, DialogWindowProc, IDC_ARROW},
    {kMenuPopupClassName, MenuPopupWindowProc, IDC_ARROW},
};

}  // namespace

bool RegisterSystemClass(LPCSTR name) {
  for (const SystemClass& c : kSystemClasses) {
    if (!ResourceNameEquals(name, c.name)) continue;
    WNDCLASS wc;
    wc.style = c.style;
    wc.lpfnWndProc = c.procedure;
    wc.hCursor = LoadCursor(HINSTANCE(), c.cursor);
    wc.lpszClassName = c.name;
    return RegisterClass(&wc) != 0;
  }
  return false;
}

}  // namespace win::core
