// The rooms kept in an SQLite file of the server's own. The file holds the deals' generators and
// the faces under every tile, so it is made readable by its owner alone (0600), and one server
// at a time holds it: a second one started on the same file is refused at once rather than
// writing over the first's rooms.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "server/room_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rooms {

class SqliteRoomStore final : public RoomStore {
 public:
  // Opens the file, making it (and its folder) when it is not there; throws a runtime_error
  // saying why when it cannot.
  explicit SqliteRoomStore(const std::filesystem::path& file);
  ~SqliteRoomStore() override;
  SqliteRoomStore(const SqliteRoomStore&) = delete;
  SqliteRoomStore& operator=(const SqliteRoomStore&) = delete;

  bool Write(const std::vector<StoredRoom>& rooms, const std::vector<std::string>& removed) override;
  std::vector<StoredRoom> ReadAll() override;

 private:
  bool Run(const char* sql);
  void Say(const char* what);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
};

}  // namespace rooms
