#include "board/computer_turn.h"

#include "base/shell_state.h"
#include "board/board_keyboard.h"
#include "board/pick_sequence.h"
#include "engine/computer_player.h"
#include "engine/rules.h"
#include "win/user.h"

using namespace win;

namespace {

constexpr UINT BeforeFirstTileMs = 800;
constexpr UINT BeforeSecondTileMs = 600;

}  // namespace

void ScheduleComputerMove(HWND board) {
  if (!board) return;  // the first deal comes before the board
  KillTimer(board, ComputerMoveTimerId);
  if (!IsComputerTurn()) return;
  SetTimer(board, ComputerMoveTimerId,
           gameState.firstPickPending ? BeforeFirstTileMs : BeforeSecondTileMs, nullptr);
}

// While a dialog or a message box is up the timer keeps running, and the move comes at its
// first tick after the box has gone: what the box changed (the players, a new deal) counts.
bool PlayComputerMove(HWND board) {
  if (!IsWindowEnabled(shellState.mainWindow)) return false;
  KillTimer(board, ComputerMoveTimerId);
  if (!IsComputerTurn()) return false;
  const ChosenCell cell = ChooseComputerPick();
  if (cell.column < 0) return false;
  MoveBoardCursorTo(board, cell.column, cell.row);
  NoteBoardPress();
  PlayPick(board, cell.column, cell.row);
  return true;
}
