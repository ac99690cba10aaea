// Where the rooms are kept so that a server started again finds them: each room's record
// (Room::Record) under its code. The server writes what a message or a tick changed as one
// batch before it sends a word of it, so what a screen was told is kept; a crash loses at most
// the message being handled. SQLite keeps them by default (sqlite_room_store.h); any store that
// writes a batch whole or not at all can take its place.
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
  // Every room kept, to resume.
  virtual std::vector<StoredRoom> ReadAll() = 0;
};

}  // namespace rooms
