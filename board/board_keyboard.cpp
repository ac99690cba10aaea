#include "board/board_keyboard.h"

#include "base/shell_state.h"
#include "board/board_window.h"
#include "board/pick_sequence.h"
#include "board/remote_play.h"
#include "engine/computer_player.h"
#include "engine/rules.h"
#include "win/gdi.h"
#include "win/user.h"

using namespace win;

namespace {

// The cursor: the cell it stands on, and whether the player has used the keyboard on the board
// since the last click there.
struct BoardCursor {
  int column = 0;
  int row = 0;
  bool shown = false;
};

BoardCursor cursor;

// The cursor is a solid ring 2 pixels wide right around the part of the tile that turns: in the
// tile's frame, which every tile shares and a flip never draws over, so the turning picture
// neither hides it nor carries it along, and at a repaint of the cell it is gone. Solid and
// 2 pixels wide, it stays plain when the window is scaled up. Bright red: the frame is white
// and greys, the back's pattern is teal and cyan (its opposite), and of all the faces only
// three touch the ring with red, at a few pixels each.
// The part that turns starts 4 pixels in from the cell's edge at the left and top, 3 at the
// right and bottom.
constexpr int TurningInset = 4;
constexpr int RingWidth = 2;
constexpr COLORREF CursorColor = RGB(255, 0, 0);

RECT CellRect(int column, int row) {
  const int x = column * shellState.tileWidth, y = row * shellState.tileHeight;
  return {x, y, x + shellState.tileWidth, y + shellState.tileHeight};
}

// The cell repaints whole (the platform clips to it), with the cursor if it stands there.
void RepaintCell(HWND board, int column, int row) {
  const RECT cell = CellRect(column, row);
  InvalidateRect(board, &cell, FALSE);
  UpdateWindow(board);
}

bool IsBoardKey(WPARAM key) {
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_SPACE: case VK_RETURN: case 'P':
      return true;
    default:
      return false;
  }
}

// A key the board takes: a key down without Alt or Ctrl. With nothing focused the active
// window gets its keys as system keys; only Alt (bit 29) makes them the menu's.
bool IsPlainKeyDown(const MSG& message) {
  const bool withAlt = (message.lParam & (LPARAM{1} << 29)) != 0;
  if (message.message != WM_KEYDOWN && (message.message != WM_SYSKEYDOWN || withAlt)) return false;
  return GetKeyState(VK_CONTROL) >= 0;
}

bool InMainWindow(HWND window) {
  const HWND main = shellState.mainWindow;
  return main && GetActiveWindow() == main && (window == main || IsChild(main, window));
}

// No wrap: the cursor stops at the board's edges.
void MoveCursor(HWND board, int column, int row) {
  const int last = CellsPerSide() - 1;
  column = column < 0 ? 0 : column > last ? last : column;
  row = row < 0 ? 0 : row > last ? last : row;
  const BoardCursor old = cursor;
  cursor.column = column;
  cursor.row = row;
  cursor.shown = true;
  if (old.shown && (old.column != column || old.row != row)) RepaintCell(board, old.column, old.row);
  if (!old.shown || old.column != column || old.row != row) RepaintCell(board, column, row);
}

// A press and a release on the cursor's cell, exactly as the mouse makes them.
void PickUnderCursor(HWND board) {
  if (const RemotePlay* remote = CurrentRemotePlay()) return remote->pick(cursor.column, cursor.row);
  NoteBoardPress();
  PlayPick(board, cursor.column, cursor.row);
  SendMessage(board, WM_SEQUENCEENDED, 0, 0);
}

void PressPass() {
  if (shellState.passButton && IsWindowEnabled(shellState.passButton)) PassTurn();
}

// A held key repeats: the cursor runs on, but a pick or a PASS takes a press of its own (and a
// key held down from a box that it closed picks nothing).
void BoardKeyDown(HWND board, WPARAM key, bool repeated) {
  const int last = CellsPerSide() - 1;
  MoveCursor(board, cursor.column, cursor.row);  // the first key brings it into sight
  switch (key) {
    case VK_LEFT: MoveCursor(board, cursor.column - 1, cursor.row); break;
    case VK_RIGHT: MoveCursor(board, cursor.column + 1, cursor.row); break;
    case VK_UP: MoveCursor(board, cursor.column, cursor.row - 1); break;
    case VK_DOWN: MoveCursor(board, cursor.column, cursor.row + 1); break;
    case VK_HOME: MoveCursor(board, 0, cursor.row); break;
    case VK_END: MoveCursor(board, last, cursor.row); break;
    case VK_PRIOR: MoveCursor(board, cursor.column, 0); break;
    case VK_NEXT: MoveCursor(board, cursor.column, last); break;
    case VK_SPACE:
    case VK_RETURN:
      if (!repeated) PickUnderCursor(board);
      break;
    case 'P':
      if (!repeated) PressPass();
      break;
    default: break;
  }
}

}  // namespace

bool TranslateBoardKey(const MSG& message) {
  if (!IsPlainKeyDown(message) || !IsBoardKey(message.wParam)) return false;
  if (!shellState.boardWindow || !InMainWindow(message.hwnd)) return false;
  // While the computer plays, a person's board keys do nothing (and go nowhere else either).
  if (PeoplesInputIgnored()) return true;
  const bool repeated = (message.lParam & (LPARAM{1} << 30)) != 0;
  BoardKeyDown(shellState.boardWindow, message.wParam, repeated);
  return true;
}

void MoveBoardCursorTo(HWND board, int column, int row) {
  if (cursor.shown) MoveCursor(board, column, row);
}

void HideBoardCursor(HWND board) {
  if (!cursor.shown) return;
  cursor.shown = false;
  RepaintCell(board, cursor.column, cursor.row);
}

// The deal repaints the whole board, where the cursor then shows at its new place. The first
// deal comes before the board exists: each run starts with the cursor out of sight.
void ResetBoardCursor() {
  cursor.column = 0;
  cursor.row = 0;
  if (!shellState.boardWindow) cursor.shown = false;
}

void PaintBoardCursor(HDC dc) {
  if (!cursor.shown) return;
  const RECT cell = CellRect(cursor.column, cursor.row);
  const RECT turning{cell.left + TurningInset, cell.top + TurningInset, cell.right - TurningInset + 1,
                     cell.bottom - TurningInset + 1};
  const HBRUSH brush = CreateSolidBrush(CursorColor);
  if (!brush) return;
  for (int ring = 1; ring <= RingWidth; ++ring) {
    const RECT edge{turning.left - ring, turning.top - ring, turning.right + ring, turning.bottom + ring};
    FrameRect(dc, &edge, brush);
  }
  DeleteObject(brush);
}
