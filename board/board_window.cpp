// The board window: paints the cells from the game and turns a press and release of the left
// button on one cell into a pick; the keyboard's cursor does the same (board_keyboard.cpp), and
// so does the computer on its turns (computer_turn.cpp), while people's clicks are ignored.
// Every sequence ends in this window procedure, which arms the computer's next move.
#include "board/board_window.h"

#include <cstdint>

#include "base/drawing.h"
#include "base/shell_state.h"
#include "board/board_keyboard.h"
#include "board/computer_turn.h"
#include "board/pick_sequence.h"
#include "board/remote_play.h"
#include "engine/computer_player.h"
#include "engine/rules.h"
#include "win/gdi.h"
#include "win/user.h"

using namespace win;

namespace {

// The cell under the last press the board received, kept however long ago it was.
std::int16_t pressColumn = 0;
std::int16_t pressRow = 0;

// WM_COMPUTERSINPUTEND messages posted and not yet come.
int computersInputEndsPending = 0;

std::int16_t CellIndex(WORD coordinate, int tileSize) {
  return static_cast<std::int16_t>(tileSize > 0 ? coordinate / tileSize : 0);
}

// A press while the computer plays is nobody's: the release that follows finds no press.
void NotePress(HWND window, LPARAM lParam) {
  if (PeoplesInputIgnored()) {
    pressColumn = pressRow = -1;
    return;
  }
  HideBoardCursor(window);
  NoteBoardPress();
  pressColumn = CellIndex(LOWORD(lParam), shellState.tileWidth);
  pressRow = CellIndex(HIWORD(lParam), shellState.tileHeight);
}

// The board takes no capture: a release is matched with the last press it saw. The last pixel
// column and row lie beyond every cell. True when it made a pick.
bool NoteRelease(HWND window, LPARAM lParam) {
  if (PeoplesInputIgnored()) return false;
  const std::int16_t column = CellIndex(LOWORD(lParam), shellState.tileWidth);
  const std::int16_t row = CellIndex(HIWORD(lParam), shellState.tileHeight);
  if (column != pressColumn || row != pressRow) return false;
  if (column >= gameState.settings.boardSize || row >= gameState.settings.boardSize) return false;
  // A room's pick is played when the room tells it, as every screen of the room plays it.
  if (const RemotePlay* remote = CurrentRemotePlay()) {
    remote->pick(column, row);
    return false;
  }
  PlayPick(window, column, row);
  return true;
}

// A person who clicks or types while the computer's tiles turn sees nothing happen, and that
// input waits with the desktop until the sequence is over, when the turn may be the person's.
// It is taken into the queue now, and the message posted behind it marks where it ends.
void SetAsideComputersTimeInput(HWND window) {
  GetInputState();
  if (PostMessage(window, WM_COMPUTERSINPUTEND, 0, 0)) ++computersInputEndsPending;
}

void ComputersInputEnded() {
  if (computersInputEndsPending > 0) --computersInputEndsPending;
}

// Every sequence ends here, whoever started it and however it went (an ignored pick too), and
// here the computer's next move is armed.
void EndSequence(HWND window) { ScheduleComputerMove(window); }

void ComputerMoves(HWND window) {
  if (!PlayComputerMove(window)) return;  // it waits for a modal box, or has nothing to do
  SetAsideComputersTimeInput(window);
  EndSequence(window);
}

void Release(HWND window, LPARAM lParam) {
  if (NoteRelease(window, lParam)) EndSequence(window);
}

void Create(HWND window) {
  computersInputEndsPending = 0;
  EndSequence(window);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  PaintBoard(dc);
  PaintBoardCursor(dc);
  EndPaint(window, &paint);
}

}  // namespace

namespace {
const RemotePlay* remotePlay = nullptr;
}  // namespace

void SetRemotePlay(const RemotePlay* play) { remotePlay = play; }

const RemotePlay* CurrentRemotePlay() { return remotePlay; }

// In a room, a turn of another screen's seat is as the computer's: people here cannot move.
bool PeoplesInputIgnored() {
  return IsComputerTurn() || computersInputEndsPending > 0 || (remotePlay && !remotePlay->mayMove());
}

LRESULT BOARDHANDLER(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 1;
    case WM_ERASEBKGND:
      return 0;  // every cell is painted whole
    case WM_CREATE:
      Create(window);
      return 0;
    case WM_LBUTTONDOWN:
      NotePress(window, lParam);
      return 1;
    case WM_LBUTTONUP:
      Release(window, lParam);
      return 1;
    case WM_TIMER:
      if (wParam == ComputerMoveTimerId) ComputerMoves(window);
      return 0;
    case WM_SEQUENCEENDED:
      EndSequence(window);
      return 0;
    case WM_COMPUTERSINPUTEND:
      ComputersInputEnded();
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
          picture = CellFaceBitmap(c, r);
          break;
      }
      if (picture)
        BlitBitmap(dc, c * shellState.tileWidth, r * shellState.tileHeight, picture, SRCCOPY);
    }
  }
}
