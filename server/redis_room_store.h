// The rooms kept in Redis, for several servers that share them: each room's record in the hash
// bemaze:rooms, and in bemaze:holders the name of the server that holds it, the directory from a
// room's code to its server. A server resumes at its start the rooms its name holds and those
// nobody holds; a room asked for that nobody holds (its server ended and let it go) is taken
// over on demand; one that another server holds is that server's alone. Redis holds the deals'
// faces: it belongs on a private network or the loopback, with a password
// (BEMAZE_REDIS_PASSWORD) where others can reach it.
#pragma once

#include <set>
#include <stdexcept>
#include <string>

#include "server/room_store.h"

struct redisContext;

namespace rooms {

class RedisRoomStore final : public RoomStore {
 public:
  // Connects; throws a runtime_error saying why when it cannot. name: this server's, the same
  // at each of its starts, so the rooms it held come back to it after a crash.
  RedisRoomStore(const std::string& host, int port, std::string name);
  ~RedisRoomStore() override;
  RedisRoomStore(const RedisRoomStore&) = delete;
  RedisRoomStore& operator=(const RedisRoomStore&) = delete;

  bool Write(const std::vector<StoredRoom>& rooms, const std::vector<std::string>& removed) override;
  std::vector<StoredRoom> ReadAll() override;
  std::optional<Bytes> Claim(const std::string& code) override;
  void Release() override;

 private:
  bool TakeOver(const std::string& code);  // true when this server holds the room now
  void Say(const std::string& what);

  std::string where_;
  std::string name_;
  redisContext* redis_ = nullptr;
  std::set<std::string> held_;
};

}  // namespace rooms
