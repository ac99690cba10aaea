// Running a dialog modally: made hidden, its owner disabled, initialised, shown, the nested
// loop with the dialog manager until EndDialog, then destroyed with the owner enabled and
// active again.
#include <algorithm>

#include "user/dialogs/dialog_records.h"
#include "user/windows/modal_loop.h"
#include "user/windows/window_system.h"

namespace win::core {
namespace {

// Grows the client area by the frame on each side and the caption on top. With a frame of 3 and a
// caption of 20, a client top of 100 would give an outer top of 77.
RECT OuterFromClient(DWORD style, const RECT& client) {
  int frame = FrameThickness(style, false);
  int caption = HasCaption(style) ? kCaptionHeight : 0;
  return {client.left - frame, client.top - frame - caption, client.right + frame,
          client.bottom + frame};
}

bool CreateControls(HWND dialog, const DialogLayout& layout, HINSTANCE instance,
                    DialogRecord& record) {
  for (const ControlLayout& c : layout.controls) {
    // Forced to be a child whatever the layout says, since the coordinates are relative to the
    // dialog's client area.
    DWORD style = (c.style | WS_CHILD) & ~WS_POPUP;
    HWND control = CreateWindow(c.className.c_str(), c.text.c_str(), style, c.rect.left,
                                c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top,
                                dialog, HMENU(static_cast<std::uint16_t>(c.id)), instance, nullptr);
    // The caller then destroys the dialog, and with it the controls already made.
    if (!control) return false;
    // The first default push button wins. The low four bits hold the type only for buttons; other
    // classes use them for their own styles, hence the IsPushButton test.
    if (record.defaultId == 0 && IsPushButton(control) && (c.style & 0x0F) == BS_DEFPUSHBUTTON)
      record.defaultId = c.id;
  }
  return true;
}

// A box placed from its owner lies on the screen as far as it fits (the left and top edges
// first): on a narrow screen its owner may leave it no room to the right. Where the whole
// window is taller than the screen, what its surface shows (below the caption the desktop
// draws, which a page draws not at all) still goes on the screen as far as it fits, its top
// first, so that a page scrolls down to the rest.
RECT KeptOnScreen(const RECT& r, const RECT& shown) {
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  const int dx = std::max(std::min(0, screenW - r.right), -r.left);
  int dy = std::max(std::min(0, screenH - r.bottom), -r.top);
  if (shown.bottom + dy > screenH) dy = std::max(screenH - shown.bottom, -shown.top);
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

HWND CreateDialogWindow(const DialogLayout& layout, HINSTANCE instance, HWND owner,
                        DLGPROC procedure) {
  DWORD style = (layout.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
  const RECT whole = OuterFromClient(style, layout.client);
  RECT outer = KeptOnScreen(whole, HasCaption(style) ? layout.client : whole);
  HWND dialog = CreateWindow(kDialogClassName, layout.caption.c_str(), style, outer.left,
                             outer.top, outer.right - outer.left, outer.bottom - outer.top, owner,
                             HMENU(), instance, nullptr);
  if (!dialog) return HWND();
  DialogRecord record;
  record.procedure = procedure;
  record.backgroundKind = layout.backgroundKind;
  if (!CreateControls(dialog, layout, instance, record)) {
    DestroyWindow(dialog);
    return HWND();
  }
  AttachDialogRecord(dialog, record);
  return dialog;
}

// The top-level windows a modal dialog disables: its owner's, or with no owner every other
// enabled top-level window of the program. Only those it disabled are enabled again.
std::vector<HWND> DisableOwners(HWND owner, HWND dialog) {
  std::vector<HWND> candidates;
  // The owner may itself be a child window; its top-level window is the one to disable.
  if (Window* w = FindWindow(owner))
    candidates.push_back(TopLevelOf(*w).handle);
  else
    candidates = TopLevelOrder();
  std::vector<HWND> disabled;
  // Windows that are already disabled stay off the list, so a nested dialog does not enable what
  // an outer one disabled.
  for (HWND h : candidates)
    if (h != dialog && IsWindowEnabled(h)) {
      EnableWindow(h, FALSE);
      disabled.push_back(h);
    }
  return disabled;
}

void EnableOwners(const std::vector<HWND>& disabled) {
  // A window may have been destroyed while the dialog ran.
  for (HWND h : disabled)
    if (IsWindow(h)) EnableWindow(h, TRUE);
}

// WM_INITDIALOG; TRUE gives the focus to the first tab stop.
void Initialise(HWND dialog, LPARAM param) {
  HWND first = GetNextDlgTabItem(dialog, HWND(), FALSE);
  // A procedure that sets the focus itself returns FALSE to keep it. The handler may also have
  // destroyed the control, so the handle is tested again.
  if (SendMessage(dialog, WM_INITDIALOG, first.value, param) && first && IsWindow(first))
    FocusDialogControl(first, true);
}

bool Finished(HWND dialog) {
  DialogRecord* record = DialogRecordOf(dialog);
  // A missing record counts as finished, so the loop also ends when the dialog window is destroyed
  // without EndDialog.
  return record == nullptr || record->ended;
}

}  // namespace

int RunDialog(const DialogLayout& layout, HINSTANCE instance, HWND owner, DLGPROC procedure,
              LPARAM param) {
  if (owner && !IsWindow(owner)) owner = HWND();
  HWND dialog = CreateDialogWindow(layout, instance, owner, procedure);
  if (!dialog) return -1;
  std::vector<HWND> disabled = DisableOwners(owner, dialog);
  Initialise(dialog, param);
  // EndDialog during WM_INITDIALOG ends the dialog without its ever being shown here.
  if (!Finished(dialog)) {
    if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    RunModalLoop([&] { return Finished(dialog); },
                 [&](MSG& msg) { return IsDialogMessage(dialog, &msg) != FALSE; });
  }
  DialogRecord* record = DialogRecordOf(dialog);
  // Read before DestroyWindow, because WM_NCDESTROY erases the record and the pointer would
  // dangle. A dialog that vanished without EndDialog yields -1.
  int result = record != nullptr && record->ended ? record->result : -1;
  // Enabled while the dialog still exists, so that the owner can take the activation when the
  // dialog goes.
  EnableOwners(disabled);
  DestroyWindow(dialog);
  // With no owner, the first window disabled above gets the activation; a living owner's top-level
  // window takes precedence.
  HWND reactivate = disabled.empty() ? HWND() : disabled.front();
  if (Window* w = FindWindow(owner)) reactivate = TopLevelOf(*w).handle;
  if (IsWindow(reactivate) && IsWindowVisible(reactivate) && GetActiveWindow() != reactivate)
    SetActiveWindow(reactivate);
  return result;
}

}  // namespace win::core
