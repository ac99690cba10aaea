// A pick from the release to the end: the tile turns, PASS follows the turn, a pair plays its
// notes, a miss shows both faces for half a second and turns them back. All of it runs inside
// the board's window procedure without taking messages, so nothing sees the game half-changed.
// The computer's picks take this path too, waits and all: a menu, F2 or Exit chosen meanwhile
// acts once the sequence is over, as during a person's. Its own pauses between tiles are a timer.
#include "board/pick_sequence.h"

#include "base/drawing.h"
#include "base/own_pictures.h"
#include "base/shell_state.h"
#include "board/board_window.h"
#include "board/flip.h"
#include "board/game_end.h"
#include "board/remote_play.h"
#include "engine/computer_player.h"
#include "engine/rules.h"
#include "score/score_geometry.h"
#include "ui/tone.h"
#include "win/gdi.h"
#include "win/user.h"

using namespace win;

namespace {

constexpr unsigned FrameDelayMs = 100;
constexpr std::uint16_t MissPauseMs = 500;
constexpr int InnerMargin = 4;  // the tile's frame around the part that turns

bool SoundIsOn() { return gameState.settings.sound == SoundOn; }

// In a room the turn may be another screen's, whose PASS is not this one's to press.
bool OthersTurnInRoom() {
  const RemotePlay* remote = CurrentRemotePlay();
  return remote && !remote->mayMove();
}

// The part of a tile picture that turns; the frame around it stays as it is.
HBITMAP TileInnerPicture(HDC dc, HBITMAP tile) {
  return CopyBitmapPart(dc, tile, InnerMargin, InnerMargin, shellState.tileWidth - InnerMargin,
                        shellState.tileHeight - InnerMargin);
}

// Without the inner picture the cell is simply drawn whole with its new picture.
void TurnTile(HDC dc, int column, int row, HBITMAP inner, HBITMAP wholeTile) {
  const int x = column * shellState.tileWidth, y = row * shellState.tileHeight;
  if (inner)
    FlipTile(dc, x + InnerMargin, y + InnerMargin, inner, FrameDelayMs);
  else
    BlitBitmap(dc, x, y, wholeTile, SRCCOPY);
}

// In a one-player game PASS is never enabled, and on the computer's turn it looks as it acts:
// a press there does nothing.
void SetPassEnabled(bool enabled) {
  if (gameState.settings.playerCount != 1)
    EnableWindow(shellState.passButton, enabled && !IsComputerTurn() && !OthersTurnInRoom());
}

void InvalidatePanelCell(const RECT& cell) {
  InvalidateRect(shellState.scorePanelWindow, &cell, FALSE);
}

void AnnounceTurnChange(int player, int nextPlayer) {
  if (nextPlayer == player) return;
  if (SoundIsOn()) PlayTone(1500, 20);
  InvalidatePanelCell(NameCellRect(player));
  InvalidatePanelCell(NameCellRect(nextPlayer));
  UpdateWindow(shellState.scorePanelWindow);
}

void PlayMatchFigure() {
  if (!SoundIsOn()) return;
  PlayTone(1000, 10);
  PlayTone(2000, 10);
  PlayTone(1500, 10);
}

void ShowMatch(HWND boardWindow, const PickOutcome& o) {
  SetPassEnabled(false);
  PlayMatchFigure();
  InvalidatePanelCell(PairsCellRect(o.player));
  UpdateWindow(shellState.scorePanelWindow);
  if (!o.gameOver) return;
  // The current-player mark goes and every player's lapses are revealed.
  InvalidatePanelCell(NameCellRect(o.player));
  for (int i = 0; i < gameState.settings.playerCount; ++i) InvalidatePanelCell(LapsesCellRect(i));
  UpdateWindow(shellState.scorePanelWindow);
  // A room's game has no report and no Hall of Fame, as a game with computer players.
  if (gameState.settings.playerCount == 1 && !CurrentRemotePlay()) FinishOnePlayerGame(boardWindow);
}

void ShowMiss(HDC dc, int column, int row, HBITMAP back, const PickOutcome& o) {
  SetPassEnabled(false);
  DelayMs(MissPauseMs);
  TurnTile(dc, column, row, back, drawingSet.tileBackBitmap);
  TurnTile(dc, gameState.firstPickColumn, gameState.firstPickRow, back, drawingSet.tileBackBitmap);
  AnnounceTurnChange(o.player, o.nextPlayer);
}

void DeletePicture(HBITMAP picture) {
  if (picture) DeleteObject(picture);
}

}  // namespace

namespace {

// The second of the face's two cells, counting down the columns as the deal lays them out.
bool SecondCellOfFace(int column, int row) {
  const FaceId face = gameState.cellFace[column][row];
  const int side = CellsPerSide();
  for (int i = 0; i < column * side + row; ++i)
    if (gameState.cellFace[i / side][i % side] == face) return true;
  return false;
}

}  // namespace

HBITMAP CellFaceBitmap(int column, int row) {
  const FaceId face = gameState.cellFace[column][row];
  if (face >= FaceCount) return {};
  // A room's faces are the room's, which the game's own pictures show on every screen alike.
  if (CurrentRemotePlay()) return drawingSet.faceBitmaps[face];
  const HBITMAP own = OwnTileOf(face, SecondCellOfFace(column, row));
  return own ? own : drawingSet.faceBitmaps[face];
}

std::string CellFaceName(int column, int row) {
  const FaceId face = gameState.cellFace[column][row];
  if (CurrentRemotePlay()) return face < FaceCount ? FaceNameTable[face] : std::string();
  return FaceNameOf(face, SecondCellOfFace(column, row));
}

void PlayPick(HWND boardWindow, int column, int row) {
  const PickOutcome o =
      ApplyPick(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
  if (o.kind == PickKind::PickIgnored) return;
  // Held before the last tile turns: a session end from here on keeps the result.
  if (o.gameOver && gameState.settings.playerCount == 1 && !CurrentRemotePlay()) NoteOnePlayerGameWon();
  NoteTileTurnedUp(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), o);

  HDC dc = GetDC(boardWindow);
  HBITMAP faceTile = CellFaceBitmap(column, row);
  HBITMAP back = TileInnerPicture(dc, drawingSet.tileBackBitmap);
  HBITMAP face = TileInnerPicture(dc, faceTile);
  TurnTile(dc, column, row, face, faceTile);

  switch (o.kind) {
    case PickKind::PickFirst:
      SetPassEnabled(true);
      break;
    case PickKind::PickMatched:
      ShowMatch(boardWindow, o);
      break;
    case PickKind::PickMissed:
      ShowMiss(dc, column, row, back, o);
      break;
    case PickKind::PickIgnored:
      break;
  }

  ReleaseDC(boardWindow, dc);
  DeletePicture(back);
  DeletePicture(face);
}

// A stray PASS (no first pick pending, or the game over) changes nothing at all, and neither
// does one while the computer plays: it never passes, and nobody passes for it.
void PassTurn() {
  if (gameState.firstPickPending || gameState.phase == GamePhase::Over) return;
  if (PeoplesInputIgnored()) return;
  if (const RemotePlay* remote = CurrentRemotePlay()) return remote->pass();
  PlayPass();
}

void PlayPass() {
  if (gameState.firstPickPending || gameState.phase == GamePhase::Over) return;
  HWND board = shellState.boardWindow;
  HDC dc = GetDC(board);
  HBITMAP back = TileInnerPicture(dc, drawingSet.tileBackBitmap);
  TurnTile(dc, gameState.firstPickColumn, gameState.firstPickRow, back, drawingSet.tileBackBitmap);
  const PassOutcome o = ApplyPass();
  AnnounceTurnChange(o.player, o.nextPlayer);
  SetPassEnabled(false);
  ReleaseDC(board, dc);
  DeletePicture(back);
  SendMessage(board, WM_SEQUENCEENDED, 0, 0);
}
