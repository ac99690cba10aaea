// Where the rooms are kept so that a server started again finds them: each room's record
// (Room::Record) under its code. The server writes what a message or a tick changed as one
// batch before it sends a word of it, so what a screen was told is kept; a crash loses at most
// the message being handled. SQLite keeps them by default (sqlite_room_store.h); Redis keeps
// them for servers that share rooms (redis_room_store.h); any store that writes a batch whole
// or not at all can take their place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/protocol.h"

namespace rooms {

struct StoredRoom {
  std::string code;  // as the record's key; a record that does not match its key is refused
  Bytes record;
};

class RoomStore {
 public:
  virtual ~RoomStore() = default;
  // Writes the rooms and removes the codes, all or none; false when it could not (the store
  // says why on standard error).
  virtual bool Write(const std::vector<StoredRoom>& rooms, const std::vector<std::string>& removed) = 0;
  // Every room kept that this server is to resume.
  virtual std::vector<StoredRoom> ReadAll() = 0;
  // A room this server does not hold, asked for by its code: its record, when the store lets
  // this server take it over (no other server holds it); else nothing. A store read whole at
  // the start has none to give.
  virtual std::optional<Bytes> Claim(const std::string& code) {
    (void)code;
    return std::nullopt;
  }
  // The server ends, every room written: the rooms it held are for others to take.
  virtual void Release() {}
};

}  // namespace rooms
