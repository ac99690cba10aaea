// Every room of the server, by code, and which room each connection is in. The transport hands
// it each frame with the connection's address and the time, and sends what it leaves in the
// outbox; nothing here waits or reads a clock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <span>
#include <string>

#include "server/protocol.h"
#include "server/room.h"
#include "server/secrets.h"

namespace rooms {

// Joins with a code or token that opens nothing, per address within a minute, before every
// further try is refused: codes cannot be guessed in bulk.
inline constexpr int MaxFailedJoins = 10;
inline constexpr Millis FailedJoinWindowMs = 60'000;
inline constexpr std::size_t MaxRooms = 10'000;

class RoomServer {
 public:
  explicit RoomServer(RandomBytes random = SystemRandomBytes) : random_(std::move(random)) {}

  // A frame from the connection. A malformed one closes the connection (an outgoing close).
  void Receive(ConnectionId from, const std::string& address, std::span<const std::uint8_t> frame,
               Millis now);
  // The transport lost the connection.
  void Closed(ConnectionId connection, Millis now);
  void Tick(Millis now);
  std::optional<Millis> NextDue() const;

  // What to send, in order; the transport closes a connection after its close entry.
  Outbox TakeOutbox();

  std::size_t RoomCount() const { return rooms_.size(); }
  const Room* RoomForTesting(const RoomCode& code) const;
  const Room* RoomOfConnectionForTesting(ConnectionId connection) const;

 private:
  void Enter(ConnectionId from, const std::string& address, const ClientMessage& message, Millis now);
  void Host(ConnectionId from, const HostMessage& m, Millis now);
  Room* FindRoom(const RoomCode& typed, bool watchCode);
  bool TooManyFailures(const std::string& address, Millis now);
  void NoteFailure(const std::string& address, Millis now);
  void Refuse(ConnectionId to, const std::uint8_t kind, RefusalReason reason);
  void Settle();  // forgets connections the outbox closes, and rooms that closed
  // Files the room under the next moment it has something due, after anything that may have
  // changed it, so a tick and the transport's timer never look through every room.
  void Reschedule(const RoomCode& code);
  void Unschedule(const RoomCode& code);

  struct Failures {
    Millis windowStart;
    int count;
  };

  RandomBytes random_;
  std::map<RoomCode, std::unique_ptr<Room>> rooms_;
  std::map<RoomCode, RoomCode> watchCodes_;  // a room's watch code to its code
  std::map<ConnectionId, RoomCode> roomOf_;
  std::map<std::string, Failures> failures_;
  std::map<RoomCode, Millis> dueOf_;               // rooms with something due, and when
  std::set<std::pair<Millis, RoomCode>> dueRooms_;  // the same, soonest first
  Outbox outbox_;
};

}  // namespace rooms
