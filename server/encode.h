// Writes the server's messages (PROTOCOL.md). A face is written only by Turned, for the tile it
// turns up, and by a room's snapshot for the tiles face up in it.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/writer.h"
#include "server/protocol.h"

namespace rooms {

Bytes HostedMessage(const RoomCode& code, const RoomCode& watchCode, const Token& token);
Bytes JoinedMessage(int seat, const Token& token);
// lapses: the picking or passing player's count after it, which a screen that came in during
// the game cannot work out (it never saw the faces turned before it came).
Bytes TurnedMessage(int seat, int column, int row, int face, int pickKind, int nextPlayer, bool gameOver,
                    int lapses);
Bytes PassedMessage(int seat, int nextPlayer, int lapses);
Bytes TurnMessage(int currentPlayer);
Bytes RefusedMessage(std::uint8_t kind, RefusalReason reason);
Bytes ClosedMessage(CloseReason reason);
Bytes TimedOutMessage();

}  // namespace rooms
