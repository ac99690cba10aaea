// MessageBox: a modal dialog of our own making, with the dialog manager's keys; Esc answers
// Cancel where there is one and OK where OK is all, and is ignored by Yes/No.
#include <map>

#include "backend/system.h"
#include "core/session_record.h"
#include "user/dialogs/message_box_layout.h"
#include "win/gdi.h"

namespace win::core {
namespace {

// Plans of the open boxes by window handle, so several can be open at once. WM_INITDIALOG adds an
// entry and WM_NCDESTROY removes it.
std::map<std::uint16_t, MessageBoxPlan>& Boxes() {
  static std::map<std::uint16_t, MessageBoxPlan> boxes;
  return boxes;
}

// A box whose one button is OK answers Esc as OK: it asks nothing, so Esc only dismisses it.
bool OkOnly(const MessageBoxPlan& plan) {
  return plan.buttons.size() == 1 && plan.buttons.front().id == IDOK;
}

BOOL Command(HWND box, UINT id) {
  auto it = Boxes().find(box.value);
  if (it == Boxes().end()) return TRUE;
  if (id == IDCANCEL && OkOnly(it->second)) id = IDOK;
  for (const MessageBoxButton& b : it->second.buttons)
    if (b.id == id) EndDialog(box, static_cast<int>(id));
  return TRUE;  // anything else, Esc on a question without Cancel (Yes/No), changes nothing
}

BOOL Paint(HWND box) {
  auto it = Boxes().find(box.value);
  // FALSE before BeginPaint leaves the whole WM_PAINT to the default handling.
  if (it == Boxes().end() || it->second.icon == nullptr) return FALSE;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(box, &ps);
  DrawIcon(dc, it->second.iconAt.x, it->second.iconAt.y, LoadIcon(HINSTANCE(), it->second.icon));
  EndPaint(box, &ps);
  return TRUE;
}

BOOL MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Points at the local plan in MessageBox, which outlives the dialog because RunDialog
      // returns only after destroying it.
      const MessageBoxPlan& plan = *reinterpret_cast<const MessageBoxPlan*>(lParam);
      Boxes()[box.value] = plan;
      HWND button = GetDlgItem(box, static_cast<int>(plan.buttons[plan.defaultButton].id));
      if (!button) return TRUE;
      SetFocus(button);
      // FALSE tells Initialise to leave the focus alone. TRUE would move it to the first tab stop,
      // so a Yes/No box with No as default would start on Yes.
      return FALSE;
    }
    case WM_PAINT: return Paint(box);
    case WM_COMMAND: return Command(box, wParam);
    // FALSE lets the default handling go on to drop the dialog's own record.
    case WM_NCDESTROY: Boxes().erase(box.value); return FALSE;
    default: return FALSE;
  }
}

}  // namespace
}  // namespace win::core

namespace win {
using namespace core;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  if (owner && !IsWindow(owner)) owner = HWND();
  MessageBoxPlan plan = PlanMessageBox(flags);
  std::string body = text != nullptr && !IS_INTRESOURCE(text) ? text : "";
  std::string title = caption != nullptr && !IS_INTRESOURCE(caption) ? caption : "Error";
  // While the session ends nobody is there to read or answer it (and with the display gone
  // there is no screen): what it says goes to standard error, its default answer comes back.
  if (SessionEnding()) {
    backend::os::WriteDiagnostic(title + ": " + body);
    NoteReportedFailure();
    return static_cast<int>(plan.buttons[plan.defaultButton].id);
  }
  DialogLayout layout = LayOutMessageBox(body, title, plan);
  int result = RunDialog(layout, GetWindowInstance(owner), owner, MessageBoxProc,
                         reinterpret_cast<LPARAM>(&plan));
  return result < 0 ? 0 : result;
}

}  // namespace win
