// The board window: paints the cells from the game and turns a press and release of the left
// button on one cell into a pick; the keyboard's cursor does the same (board_keyboard.cpp), and
// so does the computer on its turns (computer_turn.cpp), while people's clicks are ignored.
#include "board/board_window.h"

#include <cstdint>

#include "base/drawing.h"
#include "base/shell_state.h"
#include "board/board_keyboard.h"
#include "board/computer_turn.h"
#include "board/pick_sequence.h"
#include "engine/computer_player.h"
#include "engine/rules.h"
#include "win/gdi.h"
#include "win/user.h"

using namespace win;

namespace {

// The cell under the last press the board received, kept however long ago it was.
std::int16_t pressColumn = 0;
std::int16_t pressRow = 0;

std::int16_t CellIndex(WORD coordinate, int tileSize) {
  return static_cast<std::int16_t>(tileSize > 0 ? coordinate / tileSize : 0);
}

// A press while the computer plays is nobody's: the release that follows finds no press.
void NotePress(HWND window, LPARAM lParam) {
  if (IsComputerTurn()) {
    pressColumn = pressRow = -1;
    return;
  }
  HideBoardCursor(window);
  NoteBoardPress();
  pressColumn = CellIndex(LOWORD(lParam), shellState.tileWidth);
  pressRow = CellIndex(HIWORD(lParam), shellState.tileHeight);
}

// The board takes no capture: a release is matched with the last press it saw. The last pixel
// column and row lie beyond every cell.
void NoteRelease(HWND window, LPARAM lParam) {
  if (IsComputerTurn()) return;
  const std::int16_t column = CellIndex(LOWORD(lParam), shellState.tileWidth);
  const std::int16_t row = CellIndex(HIWORD(lParam), shellState.tileHeight);
  if (column != pressColumn || row != pressRow) return;
  if (column >= gameState.settings.boardSize || row >= gameState.settings.boardSize) return;
  PlayPick(window, column, row);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  PaintBoard(dc);
  PaintBoardCursor(dc);
  EndPaint(window, &paint);
}

}  // namespace

LRESULT BOARDHANDLER(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 1;
    case WM_ERASEBKGND:
      return 0;  // every cell is painted whole
    case WM_CREATE:
      ScheduleComputerMove(window);
      return 0;
    case WM_LBUTTONDOWN:
      NotePress(window, lParam);
      return 1;
    case WM_LBUTTONUP:
      NoteRelease(window, lParam);
      return 1;
    case WM_TIMER:
      if (wParam == ComputerMoveTimerId) PlayComputerMove(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Every cell is drawn whole; the platform clips to what needs repainting.
void PaintBoard(HDC dc) {
  const int side = CellsPerSide();
  for (int c = 0; c < side; ++c) {
    for (int r = 0; r < side; ++r) {
      HBITMAP picture{};
      switch (gameState.cellState[c][r]) {
        case CellState::HiddenUnseen:
        case CellState::HiddenSeen:
          picture = drawingSet.tileBackBitmap;
          break;
        case CellState::OpenNew:
        case CellState::Matched:
        case CellState::OpenSeen:
          picture = FaceBitmap(gameState.cellFace[c][r]);
          break;
      }
      if (picture)
        BlitBitmap(dc, c * shellState.tileWidth, r * shellState.tileHeight, picture, SRCCOPY);
    }
  }
}
