// HOF: the five places of one board's Hall of Fame. Only OK (or Enter) closes it.
#include "engine/game_state.h"
#include "halloffame/hof_dialogs.h"
#include "resources/resource_ids.h"
#include "win/dialog.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/user.h"

using namespace win;

namespace {

void SetDlgItemNumber(HWND dialog, int id, int number) {
  char text[16];
  wsprintf(text, "%d", number);
  SetDlgItemText(dialog, id, text);
}

// A name wider than its column would wrap into the row below: it is shown on its own row from
// the column's left and cut at its right edge. Names that fit stay centred.
void SetNameCell(HWND dialog, int id, const char* name) {
  HWND cell = GetDlgItem(dialog, id);
  RECT client{};
  GetClientRect(cell, &client);
  HDC dc = GetDC(cell);
  const int width = LOWORD(GetTextExtent(dc, name, lstrlen(name)));
  ReleaseDC(cell, dc);
  if (width > client.right) {
    const LONG style = GetWindowLong(cell, GWL_STYLE);
    SetWindowLong(cell, GWL_STYLE, (style & ~LONG{0x0F}) | LONG{SS_LEFTNOWORDWRAP});
  }
  SetDlgItemText(dialog, id, name);
}

// Places without an entry keep the template's empty texts: the row shows only its number.
void FillHallOfFameRows(HWND dialog, const HallOfFameTable& table) {
  for (int k = 0; k < MaxHallOfFameEntries; ++k) {
    SetDlgItemNumber(dialog, HofFirstPlaceNumber + k, k + 1);
    if (table.entryCount < k + 1) continue;
    const HallOfFameEntry& entry = table.entries[k];
    char name[16];
    CopyHallOfFameName(name, entry.name);
    SetNameCell(dialog, HofFirstName + k, name);
    SetDlgItemNumber(dialog, HofFirstLapses + k, entry.lapses);
    SetDlgItemNumber(dialog, HofFirstSeconds + k, entry.seconds);
  }
}

void InitHallOfFameDialog(HWND dialog) {
  const int side = BoardSizeOfIndex(shownBoardIndex);
  char title[32];
  wsprintf(title, "%dx%d Board", side, side);
  SetDlgItemText(dialog, HofTitleText, title);
  FillHallOfFameRows(dialog, hallOfFame[shownBoardIndex]);
}

}  // namespace

BOOL HOFDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitHallOfFameDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (wParam != IDOK) return FALSE;  // Esc (IDCANCEL) leaves the dialog open
      EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}
