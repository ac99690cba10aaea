// The rooms kept in an SQLite file of the server's own. The file holds the deals' generators and
// the faces under every tile, so it is made readable by its owner alone (0600), and one server
// at a time holds it (a lock on FILE.lock): a second one started on the same file is refused at
// once rather than writing over the first's rooms. The log is copied into the file by a thread
// of the store's own, once a second: that copy waits for the disk, which the rooms' thread must
// never do.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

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

  void Checkpoints();  // the thread's own loop, on a connection of its own

  std::filesystem::path file_;
  int lock_ = -1;
  sqlite3* db_ = nullptr;
  sqlite3* checkpointer_ = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool ending_ = false;
  std::atomic<bool> written_{false};  // since the last checkpoint: an idle store never wakes
  std::thread thread_;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
};

}  // namespace rooms
