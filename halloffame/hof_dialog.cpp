// HOF: the five places of one board's Hall of Fame. Only OK (or Enter) closes it.
#include "engine/game_state.h"
#include "halloffame/hof_dialogs.h"
#include "win/dialog.h"
#include "win/kernel.h"

using namespace win;

namespace {

constexpr int TitleText = 400;
constexpr int PlaceNumbers = 500;
constexpr int Names = 600;
constexpr int Lapses = 700;
constexpr int Seconds = 800;

void SetDlgItemNumber(HWND dialog, int id, int number) {
  char text[16];
  wsprintf(text, "%d", number);
  SetDlgItemText(dialog, id, text);
}

// Places without an entry keep the template's empty texts: the row shows only its number.
void FillHallOfFameRows(HWND dialog, const HallOfFameTable& table) {
  for (int k = 0; k < MaxHallOfFameEntries; ++k) {
    SetDlgItemNumber(dialog, PlaceNumbers + k, k + 1);
    if (table.entryCount < k + 1) continue;
    const HallOfFameEntry& entry = table.entries[k];
    char name[16];
    CopyHallOfFameName(name, entry.name);
    SetDlgItemText(dialog, Names + k, name);
    SetDlgItemNumber(dialog, Lapses + k, entry.lapses);
    SetDlgItemNumber(dialog, Seconds + k, entry.seconds);
  }
}

void InitHallOfFameDialog(HWND dialog) {
  const int side = BoardSizeOfIndex(shownBoardIndex);
  char title[32];
  wsprintf(title, "%dx%d Board", side, side);
  SetDlgItemText(dialog, TitleText, title);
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
