// The default dialog class: its window procedure gives every message to the dialog procedure
// first and does the default dialog handling when that returns FALSE (the environment's
// DefDlgProc): the background from WM_CTLCOLOR, the focus kept on a control across
// activations, WM_CLOSE as IDCANCEL.
#include <map>

#include "user/controls/control_look.h"
#include "user/dialogs/dialog_records.h"
#include "user/windows/window_system.h"

namespace win::core {
namespace {

std::map<std::uint16_t, DialogRecord>& Records() {
  static std::map<std::uint16_t, DialogRecord> records;
  return records;
}

LRESULT EraseDialogBackground(HWND dialog, HDC dc, UINT kind) {
  SetTextColor(dc, kTextColour);
  SetBkColor(dc, kWindowColour);
  LRESULT brush = SendMessage(dialog, WM_CTLCOLOR, dc.value,
                              MAKELPARAM(dialog.value, static_cast<WORD>(kind)));
  RECT client{};
  GetClientRect(dialog, &client);
  FillBackground(dc, client, HBRUSH(static_cast<std::uint16_t>(brush)));
  return TRUE;
}

bool CanTakeFocus(HWND dialog, HWND control) {
  return control && IsChild(dialog, control) && IsWindowVisible(control) &&
         IsWindowEnabled(control);
}

// The focus goes back to the control that had it, or to the first tab stop.
void RestoreFocus(HWND dialog, DialogRecord& record) {
  if (IsChild(dialog, GetFocus())) return;
  HWND target = CanTakeFocus(dialog, record.focus) ? record.focus
                                                   : GetNextDlgTabItem(dialog, HWND(), FALSE);
  if (target) SetFocus(target);
}

LRESULT Activated(HWND dialog, WPARAM state) {
  DialogRecord* record = DialogRecordOf(dialog);
  if (record == nullptr) return 0;
  if (LOWORD(state) == WA_INACTIVE) {
    if (IsChild(dialog, GetFocus())) record->focus = GetFocus();
  } else {
    RestoreFocus(dialog, *record);
  }
  return 0;
}

LRESULT DefaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogRecord* record = DialogRecordOf(dialog);
  switch (message) {
    case WM_ERASEBKGND:
      return EraseDialogBackground(dialog, HDC(wParam),
                                   record ? record->backgroundKind : CTLCOLOR_DLG);
    case WM_CTLCOLOR: return 0;  // the controls' own defaults
    case WM_CLOSE:
      SendMessage(dialog, WM_COMMAND, IDCANCEL,
                  MAKELPARAM(GetDlgItem(dialog, IDCANCEL).value, BN_CLICKED));
      return 0;
    case WM_ACTIVATE: return Activated(dialog, wParam);
    case WM_SETFOCUS:
      if (record) RestoreFocus(dialog, *record);
      return 0;
    case WM_NCDESTROY:
      ForgetDialogRecord(dialog);
      return DefWindowProc(dialog, message, wParam, lParam);
    default: return DefWindowProc(dialog, message, wParam, lParam);
  }
}

}  // namespace

DialogRecord* DialogRecordOf(HWND dialog) {
  // Only a window of the dialog class has one (a handle may come back after a reset).
  Window* w = FindWindow(dialog);
  if (w == nullptr || w->windowClass == nullptr || w->windowClass->proc != DialogWindowProc)
    return nullptr;
  auto it = Records().find(dialog.value);
  return it == Records().end() ? nullptr : &it->second;
}

void ForgetDialogRecord(HWND dialog) { Records().erase(dialog.value); }

// Records are made here so that a handle reused after a reset of the window system never
// finds an old one.
void AttachDialogRecord(HWND dialog, const DialogRecord& record) {
  Records()[dialog.value] = record;
}

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) ForgetDialogRecord(dialog);
  if (DialogRecord* record = DialogRecordOf(dialog); record && record->procedure) {
    if (BOOL handled = record->procedure(dialog, message, wParam, lParam)) return handled;
  }
  if (!IsWindow(dialog)) return 0;
  return DefaultDialogHandling(dialog, message, wParam, lParam);
}

}  // namespace win::core

namespace win {

BOOL EndDialog(HWND dialog, int result) {
  core::DialogRecord* record = core::DialogRecordOf(dialog);
  if (record == nullptr) return FALSE;
  record->ended = true;
  record->result = result;
  return TRUE;
}

}  // namespace win
