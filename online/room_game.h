// A room's game on the board: what the room tells, played through the paths a local pick and
// pass take, so a room's game looks exactly like a local one.
#pragma once

#include "engine/game.h"
#include "online/room_wire.h"

namespace online {

// The room as it stands: the board, the panel and the window laid out for it. The first one
// puts the player's own game and settings aside.
void ShowRoom(const RoomView& room, unsigned ownSeats);
void ShowTurned(const Turned& turned);
void ShowPassed(const Passed& passed);
void ShowSeat(const SeatChanged& seat);
void ShowTurn(int currentPlayer);
void ShowTimedOut();
// The player's own game and settings back, dealt anew.
void EndRoomGame();
bool RoomGameShown();
void ForgetRoomGame();  // nothing kept, no window touched

const GameSettings& OwnSettings();
const ComputerSettings& OwnComputerSettings();

}  // namespace online
