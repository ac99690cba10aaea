// The "edit" class, single line: typing, the selection, the clipboard and the limits. What the
// field cannot hold (a character outside Windows-1252, text beyond the limit, or beyond the
// width when it does not scroll) is refused with a beep.
#include <map>

#include "backend/backend.h"
#include "user/controls/controls.h"
#include "user/controls/edit_view.h"
#include "user/windows/input.h"

namespace win::core {
namespace {

// One state per field, keyed by the handle's value, from WM_NCCREATE to WM_NCDESTROY. References
// into a map survive the coming and going of other entries, so an EditState& holds until its own
// field is destroyed.
std::map<std::uint16_t, EditState>& States() {
  static std::map<std::uint16_t, EditState> states;
  return states;
}

// Creates an empty state for a handle that has none; Show therefore tests IsWindow before asking
// for it.
EditState& StateOf(HWND edit) { return States()[edit.value]; }

// The parent's handler runs before SendMessage returns and may destroy the field. Callers notify
// as their last step or test IsWindow afterwards.
void Notify(HWND edit, UINT code) {
  SendMessage(GetParent(edit), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(edit)),
              MAKELPARAM(edit.value, static_cast<WORD>(code)));
}

// The scroll is settled before UpdateWindow paints at once, so the painting already has the caret
// in sight.
void Show(HWND edit) {
  if (!IsWindow(edit)) return;
  KeepCaretInSight(edit, StateOf(edit));
  InvalidateRect(edit, nullptr, FALSE);
  UpdateWindow(edit);
}

// The new text is on screen before the parent hears of it.
void Changed(HWND edit) {
  Show(edit);
  Notify(edit, EN_CHANGE);
}

bool Fits(HWND edit, const std::string& text) {
  if (GetWindowLong(edit, GWL_STYLE) & ES_AUTOHSCROLL) return true;
  return OffsetOf(text, static_cast<int>(text.size())) <= UsableWidth(edit);
}

// Puts text in place of the selection, character by character, as far as the field can hold
// it; a single line only (a pasted text ends at its first line break). The selection goes only
// when something takes its place, or when the text is empty (EM_REPLACESEL with "").
void Insert(HWND edit, const std::string& typed) {
  EditState& s = StateOf(edit);
  // Works on a copy, so a refused text leaves the field and its selection as they were. With a
  // limit of 5, "xyz" typed after "abcd" leaves "abcdx", beeps and sends EN_MAXTEXT.
  EditText trial = s.edit;
  bool changed = typed.empty() && trial.HasSelection(), refused = false, full = false;
  ReplaceSelection(trial, "");
  for (char ch : typed) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '\r' || c == '\n') break;
    if (!CanHold(c)) {
      // An unusable character is skipped and the rest still tried, whereas a full field ends the
      // loop.
      refused = true;
      continue;
    }
    EditText next = trial;
    ReplaceSelection(next, std::string(1, ch));
    if (next.Length() > next.limit) {
      full = refused = true;
      break;
    }
    if (!Fits(edit, next.text)) {
      refused = true;
      break;
    }
    trial = next;
    changed = true;
  }
  if (changed) {
    s.edit = trial;
    Changed(edit);
  }
  if (refused) MessageBeep(0);
  // EN_CHANGE has already gone to the parent, which may have destroyed the field.
  if (full && IsWindow(edit)) Notify(edit, EN_MAXTEXT);
}

void Copy(const EditState& s) {
  if (s.edit.HasSelection()) backend::SetClipboardText(s.edit.Selected());
}

void Paste(HWND edit) {
  std::string text = backend::GetClipboardText();
  // An empty clipboard must not reach Insert, which would take "" as a request to delete the
  // selection.
  if (!text.empty()) Insert(edit, text);
}

void Cut(HWND edit) {
  EditState& s = StateOf(edit);
  if (!s.edit.HasSelection()) return;
  // Copied before the deletion empties the selection. Without a selection the function has already
  // returned, so the clipboard keeps its content.
  Copy(s);
  ReplaceSelection(s.edit, "");
  Changed(edit);
}

LRESULT Character(HWND edit, WPARAM c) {
  EditState& s = StateOf(edit);
  switch (c) {
    case 8:  // Backspace
      if (DeleteBackward(s.edit)) Changed(edit);
      return 0;
    case 1: Select(s.edit, 0, s.edit.Length()); Show(edit); return 0;   // Ctrl+A
    case 3: Copy(s); return 0;                                           // Ctrl+C
    case 24: Cut(edit); return 0;                                        // Ctrl+X
    case 22: Paste(edit); return 0;                                      // Ctrl+V
    default:
      if (c < 0x20) return 0;  // Enter, Esc, Tab and other controls are the dialog's
      // The range is tested before the cast, which would otherwise turn 0x141 into 0x41, an 'A'.
      if (c > 0xFF || !CanHold(static_cast<unsigned char>(c))) {
        MessageBeep(0);
        return 0;
      }
      Insert(edit, std::string(1, static_cast<char>(c)));
      return 0;
  }
}

LRESULT KeyDown(HWND edit, WPARAM key, LPARAM lParam) {
  EditState& s = StateOf(edit);
  // A negative key state means the key is down.
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  EditText& e = s.edit;
  switch (key) {
    case VK_LEFT:
      // Without Shift, an arrow leaves a selection at its edge: from 2..5, Left goes to 2 and
      // Right to 5. With Shift, or without a selection, the caret moves by one.
      MoveCaret(e, e.HasSelection() && !shift ? e.SelectionStart() : e.caret - 1, shift);
      break;
    case VK_RIGHT:
      MoveCaret(e, e.HasSelection() && !shift ? e.SelectionEnd() : e.caret + 1, shift);
      break;
    case VK_HOME: MoveCaret(e, 0, shift); break;
    case VK_END: MoveCaret(e, e.Length(), shift); break;
    case VK_DELETE:
      if (shift) {
        Cut(edit);
      } else if (DeleteForward(e)) {
        Changed(edit);
      }
      // Editing keys skip the Show below: Cut and Changed have already repainted where the text
      // changed.
      return 0;
    case VK_INSERT:
      if (ctrl) Copy(s);
      if (shift) Paste(edit);
      return 0;
    default: return DefWindowProc(edit, WM_KEYDOWN, key, lParam);
  }
  // Moving the caret repaints but sends no EN_CHANGE.
  Show(edit);
  return 0;
}

// Signed, because during a captured drag the pointer can be left of the field: 0xFFFB is -5, not
// 65531.
int ClientX(LPARAM lParam) { return static_cast<std::int16_t>(LOWORD(lParam)); }

LRESULT Mouse(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState& s = StateOf(edit);
  switch (message) {
    case WM_LBUTTONDOWN:
      if (GetFocus() != edit) SetFocus(edit);
      // SetFocus runs the handlers of both windows, which may destroy this field or move the focus
      // on; then no drag starts.
      if (!IsWindow(edit) || GetFocus() != edit) return 0;
      MoveCaret(s.edit, IndexAt(s, ClientX(lParam)), (wParam & MK_SHIFT) != 0);
      s.selecting = true;
      // The capture keeps moves and the button's release coming while the pointer is outside the
      // field.
      SetCapture(edit);
      Show(edit);
      return 0;
    case WM_MOUSEMOVE:
      if (s.selecting) {
        MoveCaret(s.edit, IndexAt(s, ClientX(lParam)), true);
        Show(edit);
      }
      return 0;
    default:  // WM_LBUTTONUP
      // A release that ends no drag of this field is ignored, and the capture is given up only if
      // the field still has it.
      if (s.selecting) {
        s.selecting = false;
        if (GetCapture() == edit) ReleaseCapture();
      }
      return 0;
  }
}

// The caret and the selection's colours show only with the focus.
LRESULT FocusChanged(HWND edit, UINT notification) {
  Show(edit);
  Notify(edit, notification);
  return 0;
}

LRESULT SetText(HWND edit, LPARAM lParam) {
  auto text = reinterpret_cast<LPCSTR>(lParam);
  EditState& s = StateOf(edit);
  // A null pointer or a resource number clears the field. The text is taken whole, without the
  // checks Insert makes, and no EN_CHANGE is sent.
  s.edit.text = text != nullptr && !IS_INTRESOURCE(text) ? text : "";
  Select(s.edit, 0, 0);
  s.scroll = 0;
  Show(edit);
  return TRUE;
}

LRESULT GetText(HWND edit, WPARAM capacity, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (out == nullptr || capacity == 0) return 0;
  const std::string& text = StateOf(edit).edit.text;
  // The capacity includes the closing NUL: 4 for "hello" copies "hel" and returns 3.
  std::size_t count = std::min<std::size_t>(text.size(), capacity - 1u);
  text.copy(out, count);
  out[count] = '\0';
  return static_cast<LRESULT>(count);
}

LRESULT SetSelection(HWND edit, LPARAM lParam) {
  EditState& s = StateOf(edit);
  // The words arrive unsigned, so a selection from 0 to -1 comes as 0 and 65535; clamping makes
  // that the whole text.
  Select(s.edit, LOWORD(lParam), HIWORD(lParam));
  Show(edit);
  return TRUE;
}

}  // namespace

LRESULT EditWindowProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      // Assigned rather than looked up, so a reused handle never inherits an earlier field's text
      // or limit.
      States()[edit.value] = EditState{};
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName))
        StateOf(edit).edit.text = cs->lpszName;
      return DefWindowProc(edit, message, wParam, lParam);
    }
    case WM_NCDESTROY:
      States().erase(edit.value);
      return DefWindowProc(edit, message, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: return SetText(edit, lParam);
    case WM_GETTEXT: return GetText(edit, wParam, lParam);
    case WM_GETTEXTLENGTH: return StateOf(edit).edit.Length();
    case WM_PAINT: PaintEdit(edit, StateOf(edit)); return 0;
    // Reports the background as erased, leaving all drawing to WM_PAINT.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
      FieldTakesTyping(edit);
      return FocusChanged(edit, EN_SETFOCUS);
    case WM_KILLFOCUS:
      FieldLeavesTyping();
      return FocusChanged(edit, EN_KILLFOCUS);
    case WM_ENABLE: Show(edit); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return Mouse(edit, message, wParam, lParam);
    case WM_KEYDOWN: return KeyDown(edit, wParam, lParam);
    case WM_CHAR: return Character(edit, wParam);
    case EM_GETSEL: {
      const EditText& e = StateOf(edit).edit;
      return MAKELONG(static_cast<WORD>(e.SelectionStart()), static_cast<WORD>(e.SelectionEnd()));
    }
    case EM_SETSEL: return SetSelection(edit, lParam);
    case EM_LIMITTEXT:
      // 0 restores the largest limit. A lower limit does not shorten text already there; it only
      // stops later insertions.
      StateOf(edit).edit.limit = wParam != 0 ? static_cast<int>(wParam) : kMostEditText;
      return 0;
    case EM_REPLACESEL: {
      auto text = reinterpret_cast<LPCSTR>(lParam);
      // Goes through the same checks as typing, so it can beep and notify the parent.
      if (text != nullptr && !IS_INTRESOURCE(text)) Insert(edit, text);
      return 0;
    }
    default: return DefWindowProc(edit, message, wParam, lParam);
  }
}

}  // namespace win::core
