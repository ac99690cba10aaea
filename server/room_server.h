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
#include <vector>

#include "server/protocol.h"
#include "server/room.h"
#include "server/room_store.h"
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

  // Keeps the rooms in the store from now on (room_server_store.cpp): what a message or a tick
  // changed is written as one batch before anything of it is sent. First resumes every room
  // the store has; a record that cannot be resumed is left in the store as it is, its code
  // never given again, and named in what is returned with why.
  std::vector<std::string> Resume(RoomStore& store, Millis now);
  // Writes every room as it stands and lets the store's other servers take them over: the
  // server is about to end.
  void KeepAll(Millis now);
  // The store the rooms are written to (nothing before Resume), and another put in its place
  // (the transport's writer, in front of it).
  RoomStore* Store() const { return store_; }
  void WriteTo(RoomStore& store) { store_ = &store; }

  // What to send, in order; the transport closes a connection after its close entry.
  Outbox TakeOutbox();

  std::size_t RoomCount() const { return rooms_.size(); }
  const Room* RoomForTesting(const RoomCode& code) const;
  const Room* RoomOfConnectionForTesting(ConnectionId connection) const;

 private:
  void Enter(ConnectionId from, const std::string& address, const ClientMessage& message, Millis now);
  void Host(ConnectionId from, const HostMessage& m, Millis now);
  Room* FindRoom(const RoomCode& typed, bool watchCode, Millis now);
  Room* TakeOver(const RoomCode& code, Millis now);  // a room of the store no server holds
  bool TooManyFailures(const std::string& address, Millis now);
  void NoteFailure(const std::string& address, Millis now);
  void Refuse(ConnectionId to, const std::uint8_t kind, RefusalReason reason);
  void Settle();  // forgets connections the outbox closes, and rooms that closed
  // Files the room under the next moment it has something due, after anything that may have
  // changed it, so a tick and the transport's timer never look through every room.
  void Reschedule(const RoomCode& code);
  void Unschedule(const RoomCode& code);
  bool CodeTaken(const RoomCode& code) const;
  void Keep(const RoomCode& code, Millis now);  // into the store's next batch, if it changed
  void Unkeep(const RoomCode& code);
  void WriteKept();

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
  RoomStore* store_ = nullptr;
  std::vector<StoredRoom> toWrite_;
  std::vector<std::string> toRemove_;
  std::set<RoomCode> refusedCodes_;  // kept in the store, not resumed: not to be written over
};

}  // namespace rooms
