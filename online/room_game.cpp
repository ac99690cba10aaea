// The room holds the deal; this screen knows a face only once the room has turned its tile,
// and plays each pick it is told through PlayPick, with the face put in its cell first: the
// rules here find the same pair or miss as the room's did, and the flips, notes, panel, clock
// and miss pause are the ones a local pick shows. The lapses and the next player are the room's
// (a screen that came in during the game has not seen what the room has).
#include "online/room_game.h"

#include "app/layout.h"
#include "base/shell_state.h"
#include "board/board_window.h"
#include "board/pick_sequence.h"
#include "board/remote_play.h"
#include "engine/computer_player.h"
#include "engine/deal.h"
#include "engine/rules.h"
#include "score/score_geometry.h"
#include "win/user.h"

using namespace win;

namespace online {
namespace {

// A face this screen has not been shown: beyond the pictures, so it is never drawn and never
// equals a face turned up.
constexpr FaceId UnknownFace = FaceCount;

struct Kept {
  bool shown = false;
  GameSettings settings{};
  ComputerSettings computer{};
};
Kept kept;

CellState StateOf(rooms::CellView view) {
  switch (view) {
    case rooms::CellView::FaceDown: return CellState::HiddenUnseen;
    case rooms::CellView::FaceDownSeen: return CellState::HiddenSeen;
    case rooms::CellView::Open: return CellState::OpenNew;
    case rooms::CellView::Matched: return CellState::Matched;
  }
  return CellState::HiddenUnseen;
}

bool InBoard(int column, int row) {
  const int side = CellsPerSide();
  return column >= 0 && row >= 0 && column < side && row < side;
}

void Repaint(HWND window) {
  if (!window) return;
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

void RepaintPanelCell(const RECT& cell) {
  InvalidateRect(shellState.scorePanelWindow, &cell, FALSE);
}

void RepaintNames() {
  for (int i = 0; i < gameState.settings.playerCount; ++i) {
    RepaintPanelCell(NameCellRect(i));
    RepaintPanelCell(LapsesCellRect(i));
  }
  UpdateWindow(shellState.scorePanelWindow);
}

// PASS is the turn's after its first tile, and only this screen's seats' to press.
void ShowPass() {
  if (!shellState.passButton) return;
  const RemotePlay* remote = CurrentRemotePlay();
  const bool mine = remote && remote->mayMove();
  EnableWindow(shellState.passButton, gameState.settings.playerCount > 1 && mine &&
                                          !gameState.firstPickPending &&
                                          gameState.phase != GamePhase::Over);
}

void KeepOwnGame() {
  if (kept.shown) return;
  kept.shown = true;
  kept.settings = gameState.settings;
  kept.computer = computerSettings;
}

void TakeSeats(const RoomView& room) {
  GameSettings& s = gameState.settings;
  s.boardSize = static_cast<std::int16_t>(room.boardSize);
  s.playerCount = static_cast<std::int16_t>(room.seats.size());
  for (int i = 0; i < MaxPlayers; ++i) {
    std::fill(std::begin(s.playerNames[i]), std::end(s.playerNames[i]), '\0');
    if (i < s.playerCount) std::copy_n(room.seats[i].name, PlayerNameSize - 1, s.playerNames[i]);
  }
  // The room's computer seats play on the server; here nobody is the computer.
  for (bool& byComputer : computerSettings.playedByComputer) byComputer = false;
}

void TakeCells(const RoomView& room) {
  for (auto& column : gameState.cellState)
    for (CellState& cell : column) cell = CellState::HiddenUnseen;
  for (auto& column : gameState.cellFace)
    for (FaceId& face : column) face = UnknownFace;
  const int side = room.boardSize;
  if (room.cells.size() != static_cast<std::size_t>(side * side)) return;
  for (int column = 0; column < side; ++column) {
    for (int row = 0; row < side; ++row) {
      const CellSeen& cell = room.cells[column * side + row];
      gameState.cellState[column][row] = StateOf(cell.view);
      if (cell.face >= 0 && cell.face < FaceCount) gameState.cellFace[column][row] = static_cast<FaceId>(cell.face);
    }
  }
}

void TakeTurn(const RoomView& room) {
  GameState& g = gameState;
  g.phase = static_cast<GamePhase>(room.phase <= 2 ? room.phase : 0);
  if (!room.started) g.phase = GamePhase::Over;
  g.currentPlayer = static_cast<std::int16_t>(room.currentPlayer);
  g.firstPickPending = room.firstPickPending ? 1 : 0;
  g.firstPickColumn = static_cast<std::int16_t>(room.firstPickColumn);
  g.firstPickRow = static_cast<std::int16_t>(room.firstPickRow);
  g.elapsedSeconds = static_cast<std::int16_t>(room.elapsedSeconds);
  g.pendingLapses = 0;
  g.matchedPairs = 0;
  for (int i = 0; i < MaxPlayers; ++i) {
    const bool seated = i < static_cast<int>(room.seats.size());
    g.players[i].pairs = static_cast<std::int16_t>(seated ? room.seats[i].pairs : 0);
    g.players[i].lapses = static_cast<std::int16_t>(seated ? room.seats[i].lapses : 0);
    g.matchedPairs = static_cast<std::int16_t>(g.matchedPairs + g.players[i].pairs);
  }
}

}  // namespace

void ShowRoom(const RoomView& room, unsigned) {
  KeepOwnGame();
  TakeSeats(room);
  TakeCells(room);
  TakeTurn(room);
  PlaceScorePanel();
  PlaceBoard(false);
  LayoutMainWindow(shellState.mainWindow, true);
  Repaint(shellState.scorePanelWindow);
  Repaint(shellState.boardWindow);
  ShowPass();
}

void ShowTurned(const Turned& t) {
  if (!InBoard(t.column, t.row) || t.seat >= gameState.settings.playerCount || t.face >= FaceCount) return;
  HWND board = shellState.boardWindow;
  gameState.currentPlayer = static_cast<std::int16_t>(t.seat);
  gameState.cellFace[t.column][t.row] = static_cast<FaceId>(t.face);
  NoteBoardPress();
  PlayPick(board, t.column, t.row);
  gameState.players[t.seat].lapses = static_cast<std::int16_t>(t.lapses);
  if (!t.gameOver && t.nextPlayer >= 0 && t.nextPlayer < gameState.settings.playerCount)
    gameState.currentPlayer = static_cast<std::int16_t>(t.nextPlayer);
  RepaintNames();
  ShowPass();
  SendMessage(board, WM_SEQUENCEENDED, 0, 0);
}

void ShowPassed(const Passed& p) {
  if (p.seat >= gameState.settings.playerCount) return;
  gameState.currentPlayer = static_cast<std::int16_t>(p.seat);
  PlayPass();
  gameState.players[p.seat].lapses = static_cast<std::int16_t>(p.lapses);
  if (p.nextPlayer >= 0 && p.nextPlayer < gameState.settings.playerCount)
    gameState.currentPlayer = static_cast<std::int16_t>(p.nextPlayer);
  RepaintNames();
  ShowPass();
}

void ShowSeat(const SeatChanged& seat) {
  if (seat.seat >= gameState.settings.playerCount) return;
  char* name = gameState.settings.playerNames[seat.seat];
  std::fill(name, name + PlayerNameSize, '\0');
  std::copy_n(seat.view.name, PlayerNameSize - 1, name);
  RepaintNames();
}

// The turn went past seats passed over; none left ends the game.
void ShowTurn(int currentPlayer) {
  if (currentPlayer >= gameState.settings.playerCount) return;
  gameState.currentPlayer = static_cast<std::int16_t>(currentPlayer);
  if (currentPlayer < 0) gameState.phase = GamePhase::Over;
  RepaintNames();
  ShowPass();
  SendMessage(shellState.boardWindow, WM_SEQUENCEENDED, 0, 0);
}

void ShowTimedOut() {
  gameState.phase = GamePhase::Over;
  ShowPass();
}

void EndRoomGame() {
  if (!kept.shown) return;
  gameState.settings = kept.settings;
  computerSettings = kept.computer;
  kept = Kept{};
  StartNewGame();
  PlaceScorePanel();
  PlaceBoard(false);
  LayoutMainWindow(shellState.mainWindow, true);
}

bool RoomGameShown() { return kept.shown; }

void ForgetRoomGame() { kept = Kept{}; }

const GameSettings& OwnSettings() { return kept.shown ? kept.settings : gameState.settings; }

const ComputerSettings& OwnComputerSettings() { return kept.shown ? kept.computer : computerSettings; }

}  // namespace online
