// The rooms in the store: resumed when the server starts, each one written in the batch of the
// message or tick that changed it, and all of them as they stand when the server ends.
#include "server/room_server.h"
#include "server/room_code.h"

namespace rooms {
namespace {

std::string KeyOf(const RoomCode& code) { return std::string(code.begin(), code.end()); }

}  // namespace

std::vector<std::string> RoomServer::Resume(RoomStore& store, Millis now) {
  store_ = &store;
  std::vector<std::string> refused;
  for (const StoredRoom& stored : store.ReadAll()) {
    std::string why;
    std::unique_ptr<Room> room = Room::FromRecord(stored.record, random_, now, why);
    if (room && KeyOf(room->Code()) != stored.code) room.reset(), why = "a record kept under another room's code";
    if (room && (CodeTaken(room->Code()) || CodeTaken(room->WatchCode())))
      room.reset(), why = "a record whose codes another room has";
    if (!room) {
      RoomCode code{};
      std::copy_n(stored.code.begin(), std::min<std::size_t>(stored.code.size(), CodeLength), code.begin());
      refusedCodes_.insert(code);
      refused.push_back("room " + stored.code + " not resumed: " + why);
      continue;
    }
    const RoomCode code = room->Code();
    watchCodes_[room->WatchCode()] = code;
    rooms_[code] = std::move(room);
    Reschedule(code);  // its holds and the computer's next move tick from now on
  }
  return refused;
}

void RoomServer::KeepAll(Millis now) {
  if (!store_) return;
  for (const auto& [code, room] : rooms_) toWrite_.push_back({KeyOf(code), room->Record(now)});
  WriteKept();
  store_->Release();
}

// A code this server holds no room for may be a room of a server that ended (one sharing the
// store): it is resumed here as at a start, if nobody holds it now.
Room* RoomServer::TakeOver(const RoomCode& code, Millis now) {
  if (!store_ || refusedCodes_.count(code)) return nullptr;
  const std::optional<Bytes> record = store_->Claim(KeyOf(code));
  if (!record) return nullptr;
  std::string why;
  std::unique_ptr<Room> room = Room::FromRecord(*record, random_, now, why);
  if (!room || room->Code() != code || CodeTaken(room->WatchCode())) {
    refusedCodes_.insert(code);
    return nullptr;
  }
  Room* taken = room.get();
  watchCodes_[room->WatchCode()] = code;
  rooms_[code] = std::move(room);
  Reschedule(code);
  return taken;
}

bool RoomServer::CodeTaken(const RoomCode& code) const {
  return rooms_.count(code) || watchCodes_.count(code) || refusedCodes_.count(code);
}

void RoomServer::Keep(const RoomCode& code, Millis now) {
  const auto found = rooms_.find(code);
  if (!store_ || found == rooms_.end() || !found->second->TakeChanged()) return;
  toWrite_.push_back({KeyOf(code), found->second->Record(now)});
}

void RoomServer::Unkeep(const RoomCode& code) {
  if (store_) toRemove_.push_back(KeyOf(code));
}

// A batch that fails is said on standard error by the store; the rooms play on from memory,
// and each is written again at its next change.
void RoomServer::WriteKept() {
  if (!store_ || (toWrite_.empty() && toRemove_.empty())) return;
  store_->Write(toWrite_, toRemove_);
  toWrite_.clear();
  toRemove_.clear();
}

}  // namespace rooms
