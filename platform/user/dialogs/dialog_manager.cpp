// IsDialogMessage: the keyboard of a dialog, before the message is dispatched.
#include "user/controls/control_look.h"
#include "user/controls/controls.h"
#include "user/dialogs/dialog_records.h"
#include "user/windows/window_system.h"

namespace win::core {
namespace {

// Decides whether a keyboard message works the dialog or goes on to its window. IsDialogMessage
// hands it to DialogKey, which gives key presses to NavigationKey and characters to Mnemonic; a
// message they decline is translated and dispatched as usual. The focused control has a say
// through DialogCodeOf, whose flags claim keys for itself. The focus is looked up anew for each
// message, not remembered here.
bool AltHeld(const MSG& msg) { return (static_cast<std::uint32_t>(msg.lParam) & (1u << 29)) != 0; }

// Null when the focus is outside the dialog or on the dialog window itself.
HWND FocusIn(HWND dialog) {
  HWND focus = GetFocus();
  return IsChild(dialog, focus) ? focus : HWND();
}

// An id without a control is still sent, so Esc gives IDCANCEL in a dialog that has no Cancel
// button; a disabled control blocks the command with a beep.
void SendCommand(HWND dialog, UINT id) {
  HWND control = GetDlgItem(dialog, static_cast<int>(id));
  if (control && !IsWindowEnabled(control)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control.value, BN_CLICKED));
}

void MoveInGroup(HWND dialog, HWND focus, bool backwards) {
  HWND target = focus;
  // Statics are stepped over. The group's size bounds the walk, so it ends even if it never meets
  // a control that can take the focus.
  for (std::size_t n = GroupAround(focus).size(); n > 0; --n) {
    target = GetNextDlgGroupItem(dialog, target, backwards);
    if (target == focus || !(DialogCodeOf(target) & DLGC_STATIC)) break;
  }
  if (!target || target == focus) return;
  FocusDialogControl(target, true);
  // The click makes an arrow key select the radio button it reaches, but only if the focus really
  // arrived there.
  if (GetFocus() == target && (DialogCodeOf(target) & DLGC_RADIOBUTTON)) ClickButton(target);
}

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> order;
  for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
  return order;
}

// The control whose "&x" is this character, searching from the one after the focus.
HWND MnemonicControl(HWND dialog, unsigned char c) {
  std::vector<HWND> order = Controls(dialog);
  std::size_t start = 0;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == FocusIn(dialog)) start = i + 1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    // Wraps round with the focus last: of five controls with the focus at index 3, start is 4 and
    // the order is 4, 0, 1, 2, 3. Repeated presses thus cycle through controls that share a
    // letter.
    HWND h = order[(start + k) % order.size()];
    DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
    if ((style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE) continue;
    UINT code = DialogCodeOf(h);
    if (code & DLGC_HASSETSEL) continue;  // an edit field's text is no label
    if ((code & DLGC_STATIC) && (style & SS_NOPREFIX)) continue;
    if (MnemonicOf(WindowTextOf(h)) == c) return h;
  }
  return HWND();
}

bool Mnemonic(HWND dialog, unsigned char typed) {
  unsigned char c = UpperCase(typed);
  if (c <= ' ') return false;
  HWND control = MnemonicControl(dialog, c);
  if (!control) return false;
  UINT code = DialogCodeOf(control);
  if (code & DLGC_STATIC) {  // a label: the control after it
    // With no other tab stop the search can come back to the label itself; the key still counts as
    // used.
    HWND next = GetNextDlgTabItem(dialog, control, FALSE);
    if (next && next != control) FocusDialogControl(next, true);
    return true;
  }
  FocusDialogControl(control, true);
  if (code & DLGC_BUTTON) ClickButton(control);
  return true;
}

bool NavigationKey(HWND dialog, MSG& msg) {
  HWND focus = FocusIn(dialog);
  // The message goes along so that the control can answer for this very key. Without a focused
  // control the code is 0: Tab, Enter and Esc still work, arrows do not.
  UINT code = focus ? DialogCodeOf(focus, &msg) : 0;
  if (code & DLGC_WANTMESSAGE) return false;
  switch (msg.wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      // With no focus inside, Tab enters at the first tab stop and Shift+Tab at the last.
      HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0);
      if (next && next != focus) FocusDialogControl(next, true);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if ((code & DLGC_WANTARROWS) || !focus) return false;
      MoveInGroup(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
      return true;
    case VK_RETURN: SendCommand(dialog, DefaultCommandId(dialog)); return true;
    case VK_ESCAPE: SendCommand(dialog, IDCANCEL); return true;
    default: return false;
  }
}

bool DialogKey(HWND dialog, MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN: return NavigationKey(dialog, msg);
    case WM_SYSKEYDOWN: return !AltHeld(msg) && NavigationKey(dialog, msg);  // no focus
    case WM_CHAR: {
      HWND focus = FocusIn(dialog);
      // A plain letter works as a mnemonic without Alt, unless the focused control takes
      // characters.
      if (focus && (DialogCodeOf(focus, &msg) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)))
        return false;
      // A letter the code page cannot hold is no mnemonic, whatever its low byte.
      return msg.wParam <= 0xFF && Mnemonic(dialog, static_cast<unsigned char>(msg.wParam));
    }
    case WM_SYSCHAR:
      if (!Mnemonic(dialog, static_cast<unsigned char>(msg.wParam))) MessageBeep(0);
      return true;
    default: return false;
  }
}

}  // namespace
}  // namespace win::core

namespace win {
using namespace core;

// TRUE also covers messages dispatched here, so the caller must not dispatch them again; FALSE
// leaves the message to the caller.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (msg == nullptr || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (DialogKey(dialog, *msg)) return TRUE;
  // Translation waits until DialogKey has declined, so a Tab or Esc used by the dialog produces no
  // WM_CHAR.
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

}  // namespace win
