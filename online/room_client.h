// The program in a room of the room server: the connection (sockets of the platform, to the
// page's own address at /room), what this screen asked for and is in the room (host, guest or
// watcher, its seats, the codes), and coming back by itself after the connection drops. What
// the room tells of its game is shown by room_game.cpp; the Play Online dialog asks for a room
// here and shows what it hears.
#pragma once

#include <string>
#include <vector>

#include "engine/game.h"
#include "online/room_wire.h"
#include "win/types.h"
#include "win/user.h"

// The main window hears its socket through this message and hands it on (RoomSocketNotice).
inline constexpr win::UINT WM_ROOMSOCKET = win::WM_USER + 0x110;
// Posted to the window that follows the room (SetRoomListener) whenever what CurrentRoom tells
// changed; wParam: the kind of the server's message that changed it.
inline constexpr win::UINT WM_ROOMCHANGED = win::WM_USER + 0x111;
// The main window's timers: the one that brings the connection back, and the one that counts
// down the seconds an away player's seat is held.
inline constexpr win::UINT RoomRetryTimerId = 0x52;
inline constexpr win::UINT RoomHoldTimerId = 0x53;
// Posted to the main window when a seat's hold ran out in the host's room: the host chooses
// (AskAboutEndedHold). wParam: the seat.
inline constexpr win::UINT WM_ROOMHOLDENDED = win::WM_USER + 0x112;
// Posted to the main window when a link's way in was refused: with no dialog up, the player is
// told in a message box (TellRefusedLink). wParam: the reason (rooms::RefusalReason).
inline constexpr win::UINT WM_ROOMREFUSED = win::WM_USER + 0x113;

struct RoomStatus {
  enum class Stage { None, Connecting, Waiting, InRoom, Reconnecting, Failed };
  Stage stage = Stage::None;
  rooms::ScreenRole role = rooms::ScreenRole::Watcher;
  char code[rooms::CodeLength + 1] = {};  // as the server gave it ("" until known)
  char watchCode[rooms::CodeLength + 1] = {};
  unsigned ownSeats = 0;
  bool started = false, watching = false;
  online::Few<online::SeatView, 6> seats;
  // Why the last request or the room itself ended (a refusal's reason, or the room's close),
  // as a sentence for the player; "" while nothing went wrong.
  const char* trouble = "";
};

const RoomStatus& CurrentRoom();
bool InRoom();  // a room's game is on the board (from its first Room message to LeaveRoom)

// Each opens a connection and asks once it opens; false when none could even start.
bool HostRoom(const rooms::HostMessage& host);
bool JoinRoom(const rooms::RoomCode& code, const std::string& name);
bool WatchRoom(const rooms::RoomCode& code);
// The host deals (the seats filled), or deals again after a game ended.
void StartRoomGame();
void SettleHold(int seat, rooms::HoldChoice choice);
void SetRoomWatching(bool on);
// A link's ask, as the program's command line has it ("room=CODE", "watch=CODE"): straight
// into that room. False when it asks for nothing this knows.
bool EnterRoomOfCommandLine(const char* commandLine);
// Out of the room: the connection closed, the program's own game and settings back.
void LeaveRoom();

void SetRoomListener(win::HWND window);  // 0: nobody
// In no room, as the program starts (what a new process finds; no window is touched).
void ForgetRoom();
void RoomSocketNotice(win::WPARAM wParam, win::LPARAM lParam);
void RoomRetryTick();
void RoomHoldTick();
// "The computer takes the seat?" Yes, or it is passed over.
void AskAboutEndedHold(int seat);
// The reason a link's room could not be entered, as the dialog would show it.
void TellRefusedLink(win::WPARAM reason);

// The player's own settings, which a room's game on the board leaves alone and which are what
// is saved: the room's board, names and seats are the room's.
const GameSettings& PlayersOwnSettings();
const ComputerSettings& PlayersOwnComputerSettings();
