// Where the focus goes in a dialog: the tab order and the groups (the order of the dialog's
// children, which is the template's), and which push button is the default.
#include <algorithm>

#include "user/dialogs/dialog_records.h"
#include "user/windows/window_system.h"

namespace win::core {
namespace {

std::vector<HWND> ChildrenOf(HWND parent) {
  Window* w = FindWindow(parent);
  return w ? w->children : std::vector<HWND>{};
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }

bool Reachable(HWND control) {
  return (StyleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// The dialog's direct child that is or holds `window`.
HWND DirectChild(HWND dialog, HWND window) {
  for (HWND h = window; h; h = GetParent(h))
    if (GetParent(h) == dialog && (StyleOf(h) & WS_CHILD)) return h;
  return HWND();
}

// Steps from `from` through `order` (wrapping) to the first window `fits` accepts; `from`
// itself comes last. 0 when none fits.
template <class Fits>
HWND Step(const std::vector<HWND>& order, HWND from, bool backwards, Fits fits) {
  const int n = static_cast<int>(order.size());
  if (n == 0) return HWND();
  auto at = std::find(order.begin(), order.end(), from);
  int start = at == order.end() ? (backwards ? 0 : n - 1) : static_cast<int>(at - order.begin());
  for (int k = 1; k <= n; ++k) {
    int i = ((start + (backwards ? -k : k)) % n + n) % n;
    if (fits(order[i])) return order[i];
  }
  return HWND();
}

}  // namespace

std::vector<HWND> GroupAround(HWND control) {
  std::vector<HWND> siblings = ChildrenOf(GetParent(control));
  auto at = std::find(siblings.begin(), siblings.end(), control);
  if (at == siblings.end()) return {};
  auto first = at;
  while (first != siblings.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != siblings.end() && !(StyleOf(*last) & WS_GROUP)) ++last;
  return {first, last};
}

UINT DialogCodeOf(HWND control, MSG* msg) {
  return static_cast<UINT>(
      SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
}

bool IsPushButton(HWND control) {
  return (DialogCodeOf(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void FocusDialogControl(HWND control, bool selectText) {
  SetFocus(control);
  if (selectText && GetFocus() == control && (DialogCodeOf(control) & DLGC_HASSETSEL))
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 32767));
}

void PushButtonFocusChanged(HWND button, bool gained, HWND other) {
  HWND dialog = GetParent(button);
  DialogRecord* record = DialogRecordOf(dialog);
  if (record == nullptr) return;  // a push button of an ordinary window keeps its style
  if (!gained && IsChild(dialog, other) && IsPushButton(other)) return;  // that one takes over
  for (HWND child : ChildrenOf(dialog)) {
    if (!IsPushButton(child)) continue;
    bool isDefault = gained ? child == button : GetDlgCtrlID(child) == static_cast<int>(record->defaultId);
    UINT code = DialogCodeOf(child);
    bool shown = (code & DLGC_DEFPUSHBUTTON) != 0;
    if (shown != isDefault)
      SendMessage(child, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

UINT DefaultCommandId(HWND dialog) {
  HWND focus = DirectChild(dialog, GetFocus());
  if (focus && IsPushButton(focus)) return static_cast<UINT>(GetDlgCtrlID(focus));
  DialogRecord* record = DialogRecordOf(dialog);
  return record != nullptr && record->defaultId != 0 ? record->defaultId : IDOK;
}

}  // namespace win::core

namespace win {
using namespace core;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  HWND from = DirectChild(dialog, control);
  HWND next = Step(ChildrenOf(dialog), from, previous != FALSE, [](HWND h) {
    return Reachable(h) && (StyleOf(h) & WS_TABSTOP);
  });
  return next ? next : from;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  HWND from = DirectChild(dialog, control);
  if (!from) return HWND();
  HWND next = Step(GroupAround(from), from, previous != FALSE, Reachable);
  return next ? next : from;
}

}  // namespace win
