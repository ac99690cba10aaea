// Reading and setting a dialog's controls by id.
#include <climits>
#include <cstdio>

#include "user/controls/control_look.h"
#include "win/dialog.h"

namespace win {

// A missing control gives 0, the same as a real reply of 0, so IsDlgButtonChecked reports an
// absent button as unchecked.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SetWindowText(control, text) : FALSE;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // Terminated before the lookup, so the caller has an empty string even when the control does not
  // exist.
  buffer[0] = '\0';
  HWND control = GetDlgItem(dialog, id);
  return control ? GetWindowText(control, buffer, size) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  // Only the low 16 bits count: 65535 is written as "-1" when signed and "65535" when not, and
  // 70000 unsigned becomes "4464".
  if (isSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<std::int16_t>(value)));
  else
    std::snprintf(text, sizeof text, "%u", value & 0xFFFFu);
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Cleared first, so each early return below reports failure; the returned 0 alone cannot be told
  // from a control that holds "0".
  if (translated != nullptr) *translated = FALSE;
  HWND control = GetDlgItem(dialog, id);
  if (!control) return 0;
  std::string text = core::WindowTextOf(control);
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = isSigned && i < text.size() && text[i] == '-';
  if (negative) ++i;
  if (i == text.size() || text[i] < '0' || text[i] > '9') return 0;
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Checked after each digit so that a long row of digits cannot overflow: value never passes
    // 65535 * 10 + 9.
    if (value > 0xFFFF) return 0;
  }
  if (i != text.size()) return 0;  // the whole text must be the number
  if (negative) value = -value;
  // The values a 16-bit UINT or int can hold.
  if (isSigned ? (value < SHRT_MIN || value > SHRT_MAX) : value > 0xFFFF) return 0;
  if (translated != nullptr) *translated = TRUE;
  // A negative number keeps its upper bits: "-5" returns 0xFFFFFFFB, which is -5 again when cast
  // to int.
  return static_cast<UINT>(value) & (isSigned ? 0xFFFFFFFFu : 0xFFFFu);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return FALSE;
  SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(check), 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!IsWindow(dialog)) return FALSE;
  // Ids without a control are passed over, and a `check` outside first..last leaves the whole
  // range unchecked.
  for (int id = first; id <= last; ++id) CheckDlgButton(dialog, id, id == check ? 1 : 0);
  return TRUE;
}

}  // namespace win
