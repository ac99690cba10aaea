// Writes the server's messages (PROTOCOL.md). A face is written only by Turned, for the tile it
// turns up, and by a room's snapshot for the tiles face up in it.
#pragma once

#include <cstdint>
#include <string>

#include "server/protocol.h"

namespace rooms {

class Writer {
 public:
  explicit Writer(ServerKind kind) { bytes_.push_back(static_cast<std::uint8_t>(kind)); }
  Writer& Byte(int value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    return *this;
  }
  Writer& U16(int value) {  // little-endian
    Byte(value & 0xFF);
    return Byte((value >> 8) & 0xFF);
  }
  Writer& Text(const std::string& text) {  // length, then the bytes
    Byte(static_cast<int>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  template <typename Array>
  Writer& Raw(const Array& array) {
    for (auto value : array) Byte(static_cast<std::uint8_t>(value));
    return *this;
  }
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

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
