/*
 * Builds the server's messages, one function per kind: each starts a Writer with its kind, appends
 * the fields in order and takes the finished bytes. The order of the chained calls is the layout,
 * so changing it changes what a client must read.
 */
#include "server/encode.h"

namespace rooms {

// Both codes have the same type, so the compiler will not notice them swapped.
Bytes HostedMessage(const RoomCode& code, const RoomCode& watchCode, const Token& token) {
  return Writer(ServerKind::Hosted).Raw(code).Raw(watchCode).Raw(token).Take();
}

Bytes JoinedMessage(int seat, const Token& token) {
  return Writer(ServerKind::Joined).Byte(seat).Raw(token).Take();
}

// Only lapses goes through U16; the other fields go through Byte.
Bytes TurnedMessage(int seat, int column, int row, int face, int pickKind, int nextPlayer, bool gameOver,
                    int lapses) {
  return Writer(ServerKind::Turned)
      .Byte(seat).Byte(column).Byte(row).Byte(face).Byte(pickKind).Byte(nextPlayer).Byte(gameOver)
      .U16(lapses)
      .Take();
}

Bytes PassedMessage(int seat, int nextPlayer, int lapses) {
  return Writer(ServerKind::Passed).Byte(seat).Byte(nextPlayer).U16(lapses).Take();
}

Bytes TurnMessage(int currentPlayer) { return Writer(ServerKind::Turn).Byte(currentPlayer).Take(); }

Bytes RefusedMessage(std::uint8_t kind, RefusalReason reason) {
  return Writer(ServerKind::Refused).Byte(kind).Byte(static_cast<int>(reason)).Take();
}

Bytes ClosedMessage(CloseReason reason) {
  return Writer(ServerKind::Closed).Byte(static_cast<int>(reason)).Take();
}

Bytes TimedOutMessage() { return Writer(ServerKind::TimedOut).Take(); }

}  // namespace rooms
