// The "button" class: push buttons, radio buttons, check boxes and group boxes. A press takes
// the capture and a release inside clicks; Space clicks the focused button; a click tells the
// parent with WM_COMMAND BN_CLICKED, whether it is a dialog or not.
#include <map>

#include "user/controls/button_paint.h"
#include "user/controls/control_look.h"
#include "user/controls/controls.h"
#include "user/dialogs/dialog_records.h"

namespace win::core {
namespace {

// What a button remembers between messages. pressed is how it is drawn; mouseHeld and spaceHeld
// say which input began the press, and so which release may end it with a click.
struct ButtonState {
  UINT check = 0;
  bool pressed = false;
  bool mouseHeld = false;  // the capture is ours since a press
  bool spaceHeld = false;
};

std::map<std::uint16_t, ButtonState>& States() {
  static std::map<std::uint16_t, ButtonState> states;
  return states;
}

// Adds a default entry when the button has none, so it should be called only for a live button.
// References stay valid until that button's own entry is erased.
ButtonState& StateOf(HWND button) { return States()[button.value]; }

// The button's kind is held in the low four bits of its style.
UINT TypeOf(HWND button) { return static_cast<UINT>(GetWindowLong(button, GWL_STYLE)) & 0x0F; }

bool IsPush(UINT type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }

void Repaint(HWND button) {
  InvalidateRect(button, nullptr, FALSE);
  UpdateWindow(button);
}

void SetPressed(HWND button, bool pressed) {
  ButtonState& s = StateOf(button);
  // Repaints only on a change, so mouse moves within a held button do not draw it again and again.
  if (s.pressed == pressed) return;
  s.pressed = pressed;
  Repaint(button);
}

void SetCheck(HWND button, UINT check) {
  UINT type = TypeOf(button);
  // Push buttons and group boxes have no check mark, so a check set on them is ignored.
  if (IsPush(type) || type == BS_GROUPBOX) return;
  ButtonState& s = StateOf(button);
  if (s.check == check) return;
  s.check = check;
  Repaint(button);
}

UINT DialogCode(UINT type) {
  switch (type) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

void Paint(HWND button) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(button, &ps);
  if (dc) {
    ButtonState& s = StateOf(button);
    ButtonLook look{TypeOf(button), WindowTextOf(button), s.check, s.pressed,
                    GetFocus() == button, IsWindowEnabled(button) != FALSE};
    RECT client{};
    GetClientRect(button, &client);
    HBRUSH brush = ParentBrush(button, dc, CTLCOLOR_BTN);
    PaintButton(dc, client, look, brush);
  }
  EndPaint(button, &ps);
}

bool Inside(HWND button, LPARAM lParam) {
  RECT client{};
  GetClientRect(button, &client);
  // The coordinates are signed 16-bit values: with the capture held the mouse may be left of or
  // above the button, and 0xFFFF must read as -1, not 65535.
  int x = static_cast<std::int16_t>(LOWORD(lParam)), y = static_cast<std::int16_t>(HIWORD(lParam));
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

LRESULT Press(HWND button) {
  SetFocus(button);
  // Moving the focus runs other windows' code, which may destroy this button; going on would then
  // create state for a dead handle.
  if (!IsWindow(button)) return 0;
  SetCapture(button);
  StateOf(button).mouseHeld = true;
  SetPressed(button, true);
  return 0;
}

LRESULT Release(HWND button, LPARAM lParam) {
  ButtonState& s = StateOf(button);
  if (!s.mouseHeld) return 0;
  // Cleared before the capture is released and the parent is told, so messages handled meanwhile
  // find the press already over.
  s.mouseHeld = false;
  bool clicked = s.pressed && Inside(button, lParam);
  if (GetCapture() == button) ReleaseCapture();
  SetPressed(button, false);
  // Comes last because the parent may destroy the button while handling the click, which erases
  // the entry that s refers to.
  if (clicked) ClickButton(button);
  return 0;
}

LRESULT Key(HWND button, UINT message, WPARAM key, LPARAM lParam) {
  if (key != VK_SPACE) return DefWindowProc(button, message, key, lParam);
  ButtonState& s = StateOf(button);
  if (message == WM_KEYDOWN) {
    // A held key repeats WM_KEYDOWN; only the first one presses. While the mouse holds the button,
    // Space does nothing.
    if (!s.spaceHeld && !s.mouseHeld) {
      s.spaceHeld = true;
      SetPressed(button, true);
    }
  } else if (s.spaceHeld) {
    s.spaceHeld = false;
    // Read before the button is drawn up again, as SetPressed clears the flag.
    bool clicked = s.pressed;
    SetPressed(button, false);
    if (clicked) ClickButton(button);
  }
  return 0;
}

LRESULT FocusChanged(HWND button, bool gained, WPARAM other) {
  if (!gained) {
    // Losing the focus abandons a Space press, so the later key release does not click. A mouse
    // press stays, since it ends with the button's release. Setting the flag directly is enough,
    // as the repaint follows in either case.
    ButtonState& s = StateOf(button);
    s.spaceHeld = false;
    if (!s.mouseHeld) s.pressed = false;
  }
  Repaint(button);
  if (IsPush(TypeOf(button))) PushButtonFocusChanged(button, gained, HWND(other));
  return 0;
}

LRESULT SetStyle(HWND button, WPARAM type, LPARAM redraw) {
  LONG style = GetWindowLong(button, GWL_STYLE);
  // Swaps only the kind; the other style bits and the check and pressed state are kept.
  SetWindowLong(button, GWL_STYLE, (style & ~0x0F) | static_cast<LONG>(type & 0x0F));
  if (redraw) Repaint(button);
  return 0;
}

LRESULT Mouse(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  // A group box surrounds other controls and takes no clicks itself.
  if (TypeOf(button) == BS_GROUPBOX) return PassMouseThrough(button, message, wParam, lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as this message and has to press too, or every
    // other quick click would be lost.
    case WM_LBUTTONDBLCLK: return Press(button);
    case WM_LBUTTONUP: return Release(button, lParam);
    case WM_MOUSEMOVE:
      // Dragging out raises the button and dragging back presses it again; with the mouse up
      // outside, no click follows.
      if (StateOf(button).mouseHeld) SetPressed(button, Inside(button, lParam));
      return 0;
    default: return DefWindowProc(button, message, wParam, lParam);
  }
}

}  // namespace

// The check marks are settled before the parent is told, so its handler already reads the new
// state. Kinds other than the two automatic ones change no mark here; that is left to whoever
// receives the notification.
void ClickButton(HWND button) {
  UINT type = TypeOf(button);
  if (type == BS_GROUPBOX) return;
  if (type == BS_AUTORADIOBUTTON) {
    // Members are chosen by their dialog code, so plain and automatic radio buttons in the group
    // are both cleared.
    for (HWND other : GroupAround(button))
      if (other != button && (DialogCodeOf(other) & DLGC_RADIOBUTTON))
        SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    SetCheck(button, BST_CHECKED);
  } else if (type == BS_AUTOCHECKBOX) {
    SetCheck(button, StateOf(button).check ? BST_UNCHECKED : BST_CHECKED);
  }
  HWND parent = GetParent(button);
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(button)),
              MAKELPARAM(button.value, BN_CLICKED));
}

LRESULT ButtonWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // Starts from a clean state even if an earlier button with the same handle value left an
      // entry.
      States()[button.value] = ButtonState{};
      return DefWindowProc(button, message, wParam, lParam);
    case WM_NCDESTROY:
      States().erase(button.value);
      return DefWindowProc(button, message, wParam, lParam);
    case WM_GETDLGCODE: return static_cast<LRESULT>(DialogCode(TypeOf(button)));
    case WM_PAINT: Paint(button); return 0;
    // Claims the background is erased, which avoids flicker; Paint hands the parent's brush to the
    // drawing instead.
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
      // The default handling stores the text first, so the repaint draws the new one.
      LRESULT result = DefWindowProc(button, message, wParam, lParam);
      Repaint(button);
      return result;
    }
    case WM_ENABLE: Repaint(button); return 0;
    case WM_SETFOCUS: return FocusChanged(button, true, wParam);
    case WM_KILLFOCUS: return FocusChanged(button, false, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return Mouse(button, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP: return Key(button, message, wParam, lParam);
    // Space is handled through its key messages, so the character it also produces is swallowed.
    case WM_CHAR: return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(StateOf(button).check);
    // Any nonzero value counts as checked; there is no third state.
    case BM_SETCHECK: SetCheck(button, wParam ? BST_CHECKED : BST_UNCHECKED); return 0;
    case BM_GETSTATE: {
      const ButtonState& s = StateOf(button);
      // The check value, the pressed flag and the focus flag are combined into one result.
      return static_cast<LRESULT>(s.check | (s.pressed ? BST_PUSHED : 0) |
                                  (GetFocus() == button ? BST_FOCUS : 0));
    }
    case BM_SETSTATE: SetPressed(button, wParam != 0); return 0;
    case BM_SETSTYLE: return SetStyle(button, wParam, lParam);
    default: return DefWindowProc(button, message, wParam, lParam);
  }
}

}  // namespace win::core
