#include "server/sqlite_room_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace rooms {
namespace {

constexpr int SchemaVersion = 1;

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
  throw std::runtime_error("the room store " + file.string() + ": " + why);
}

// The file is made by us, owner only, before SQLite opens it; an older one is brought to the
// same. SQLite gives its -wal and -shm files the database file's permissions.
int OpenPrivate(const std::filesystem::path& file, const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) Refuse(file, path.string() + ": " + std::strerror(errno));
  if (fchmod(fd, 0600) != 0) {
    const int error = errno;
    close(fd);
    Refuse(file, std::string("cannot make it private (") + std::strerror(error) + ")");
  }
  return fd;
}

void MakePrivate(const std::filesystem::path& file) {
  std::error_code failed;
  if (file.has_parent_path() && !std::filesystem::exists(file.parent_path(), failed)) {
    std::filesystem::create_directories(file.parent_path(), failed);
    if (failed) Refuse(file, "cannot make its folder (" + failed.message() + ")");
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all, failed);
  }
  close(OpenPrivate(file, file));
}

}  // namespace

SqliteRoomStore::SqliteRoomStore(const std::filesystem::path& file) : file_(file) {
  MakePrivate(file);
  // One server at a time: the lock is held until the server ends (the kernel lets it go at
  // any end, a kill too), so a second server on the file is told now instead of after both
  // wrote.
  lock_ = OpenPrivate(file, file.string() + ".lock");
  if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    close(lock_);
    Refuse(file, "in use by another server");
  }
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    close(lock_);
    Refuse(file, why);
  }
  const auto fail = [&](const char* doing) {
    const std::string why = std::string(doing) + ": " + sqlite3_errmsg(db_);
    sqlite3_finalize(put_);
    sqlite3_finalize(remove_);
    sqlite3_close(db_);
    close(lock_);
    Refuse(file, why);
  };
  // WAL: a move's transaction appends to the log, readers never block it, and a crash at any
  // moment leaves the last committed transaction whole. synchronous=NORMAL syncs the log at
  // its checkpoints rather than at every commit: a committed move survives the server's crash
  // or kill (it is in the kernel's hands), and only a crash of the machine itself can lose the
  // last moves before the log's sync, never damage the file. FULL would sync the disk at every
  // move of every room, which no disk does thousands of times a second.
  char* mode = nullptr;
  sqlite3_stmt* journal = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &journal, nullptr) != SQLITE_OK) fail("journal");
  const int stepped = sqlite3_step(journal);
  if (stepped == SQLITE_ROW) mode = reinterpret_cast<char*>(const_cast<unsigned char*>(sqlite3_column_text(journal, 0)));
  const bool wal = stepped == SQLITE_ROW && mode && std::strcmp(mode, "wal") == 0;
  sqlite3_finalize(journal);
  if (!wal) fail("write-ahead log");
  // The checkpoints (the log copied into the file, with the disk's syncs) are the thread's.
  if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    fail("synchronous");
  sqlite3_busy_timeout(db_, 100);
  sqlite3_stmt* version = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &version, nullptr) != SQLITE_OK) fail("version");
  const int found = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : -1;
  sqlite3_finalize(version);
  if (found != 0 && found != SchemaVersion) Refuse(file, "made by another version of the server (" + std::to_string(found) + ")");
  if (sqlite3_exec(db_,
                   "BEGIN EXCLUSIVE;"
                   "CREATE TABLE IF NOT EXISTS rooms (code TEXT PRIMARY KEY, record BLOB NOT NULL) WITHOUT ROWID;"
                   "PRAGMA user_version=1;"
                   "COMMIT;",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail("the rooms' table");
  }
  if (sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO rooms (code, record) VALUES (?1, ?2)", -1,
                         SQLITE_PREPARE_PERSISTENT, &put_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM rooms WHERE code = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                         nullptr) != SQLITE_OK)
    fail("statements");
  if (sqlite3_open_v2(file.c_str(), &checkpointer_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(checkpointer_);
    checkpointer_ = nullptr;
    fail("the checkpoints' connection");
  }
  thread_ = std::thread([this] { Checkpoints(); });
}

SqliteRoomStore::~SqliteRoomStore() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close(checkpointer_);
  sqlite3_finalize(put_);
  sqlite3_finalize(remove_);
  sqlite3_close(db_);  // the last connection: copies the log into the file
  close(lock_);
}

// PASSIVE: copies what no reader still needs and never waits for the writer, which goes on
// appending to the log meanwhile; the log starts again from its top after a whole copy.
// It sleeps until something is written, lets a second's writes gather, and copies them.
void SqliteRoomStore::Checkpoints() {
  std::unique_lock<std::mutex> hold(mutex_);
  while (true) {
    wake_.wait(hold, [this] { return ending_ || written_; });
    if (wake_.wait_for(hold, std::chrono::seconds(1), [this] { return ending_; })) return;
    written_ = false;
    hold.unlock();
    sqlite3_wal_checkpoint_v2(checkpointer_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    hold.lock();
  }
}

void SqliteRoomStore::Say(const char* what) {
  std::fprintf(stderr, "bemaze-rooms: the room store %s: %s: %s\n", file_.c_str(), what, sqlite3_errmsg(db_));
}

bool SqliteRoomStore::Run(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  Say(sql);
  return false;
}

bool SqliteRoomStore::Write(const std::vector<StoredRoom>& rooms, const std::vector<std::string>& removed) {
  if (rooms.empty() && removed.empty()) return true;
  if (!Run("BEGIN")) return false;
  bool ok = true;
  for (const StoredRoom& room : rooms) {
    sqlite3_bind_text(put_, 1, room.code.data(), static_cast<int>(room.code.size()), SQLITE_STATIC);
    sqlite3_bind_blob(put_, 2, room.record.data(), static_cast<int>(room.record.size()), SQLITE_STATIC);
    ok = ok && sqlite3_step(put_) == SQLITE_DONE;
    sqlite3_reset(put_);
  }
  for (const std::string& code : removed) {
    sqlite3_bind_text(remove_, 1, code.data(), static_cast<int>(code.size()), SQLITE_STATIC);
    ok = ok && sqlite3_step(remove_) == SQLITE_DONE;
    sqlite3_reset(remove_);
  }
  if (!ok) {
    Say("writing the rooms");
    Run("ROLLBACK");
    return false;
  }
  if (!Run("COMMIT")) return false;
  if (!written_.exchange(true)) {
    std::lock_guard<std::mutex> hold(mutex_);
    wake_.notify_one();
  }
  return true;
}

std::vector<StoredRoom> SqliteRoomStore::ReadAll() {
  std::vector<StoredRoom> rooms;
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT code, record FROM rooms", -1, &all, nullptr) != SQLITE_OK) {
    Say("reading the rooms");
    return rooms;
  }
  int stepped;
  while ((stepped = sqlite3_step(all)) == SQLITE_ROW) {
    StoredRoom room;
    const auto* code = sqlite3_column_text(all, 0);
    if (code) room.code.assign(reinterpret_cast<const char*>(code), static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
    const auto* record = static_cast<const std::uint8_t*>(sqlite3_column_blob(all, 1));
    if (record) room.record.assign(record, record + sqlite3_column_bytes(all, 1));
    rooms.push_back(std::move(room));
  }
  if (stepped != SQLITE_DONE) Say("reading the rooms");
  sqlite3_finalize(all);
  return rooms;
}

}  // namespace rooms
