#include "server/store_writer.h"

#include <iterator>
#include <utility>

namespace rooms {

StoreWriter::StoreWriter(RoomStore& store, Deliver deliver) : store_(store), deliver_(std::move(deliver)) {}

StoreWriter::~StoreWriter() { Drain(); }

bool StoreWriter::Write(const std::vector<StoredRoom>& rooms, const std::vector<std::string>& removed) {
  const std::lock_guard held(lock_);
  open_.rooms.insert(open_.rooms.end(), rooms.begin(), rooms.end());
  open_.removed.insert(open_.removed.end(), removed.begin(), removed.end());
  return true;
}

std::vector<StoredRoom> StoreWriter::ReadAll() {
  const std::lock_guard held(storeLock_);
  return store_.ReadAll();
}

std::optional<Bytes> StoreWriter::Claim(const std::string& code) {
  const std::lock_guard held(storeLock_);
  return store_.Claim(code);
}

void StoreWriter::Release() {
  Drain();
  const std::lock_guard held(storeLock_);
  store_.Release();
}

bool StoreWriter::Hold(Outbox& outbox) {
  {
    const std::lock_guard held(lock_);
    const bool wrote = !open_.rooms.empty() || !open_.removed.empty();
    if (!wrote && turns_.empty() && !busy_) return false;
    open_.outbox = std::move(outbox);
    outbox.clear();
    turns_.push_back(std::exchange(open_, {}));
  }
  return true;
}

void StoreWriter::Drain() {
  {
    const std::lock_guard held(lock_);
    if (!open_.rooms.empty() || !open_.removed.empty()) turns_.push_back(std::exchange(open_, {}));
  }
  Commit();
  std::unique_lock held(lock_);
  done_.wait(held, [this] { return turns_.empty() && !busy_; });
}

// The first thread here writes; the turns others end meanwhile wait for it, and it writes them
// next, as one group, until none waits.
void StoreWriter::Commit() {
  std::unique_lock held(lock_);
  if (busy_) return;
  busy_ = true;
  while (!turns_.empty()) {
    std::vector<Turn> group = std::exchange(turns_, {});
    held.unlock();
    WriteGroup(group);
    held.lock();
  }
  busy_ = false;
  done_.notify_all();
}

// The group as one batch: each room as its last turn left it (a room may close in one turn and
// its code be given to a new room in the next), then the outboxes in order.
void StoreWriter::WriteGroup(std::vector<Turn>& turns) {
  std::map<std::string, std::optional<Bytes>> last;
  for (Turn& turn : turns) {
    for (StoredRoom& room : turn.rooms) last[room.code] = std::move(room.record);
    for (std::string& code : turn.removed) last[code] = std::nullopt;
  }
  std::vector<StoredRoom> rooms;
  std::vector<std::string> removed;
  for (auto& [code, record] : last) {
    if (record) rooms.push_back({code, std::move(*record)});
    else removed.push_back(code);
  }
  if (!rooms.empty() || !removed.empty()) {
    const std::lock_guard held(storeLock_);
    store_.Write(rooms, removed);
  }
  for (Turn& turn : turns)
    if (!turn.outbox.empty()) deliver_(turn.outbox);
}

}  // namespace rooms
