// The rooms' writes in groups, outside the rooms' lock. The rooms hand it what a message or a
// tick changed (Write) and then that turn's outbox (Hold); once the rooms' lock is let go, the
// thread that ended the turn writes every turn that waits as one batch (Commit), unless another
// thread is writing, which then writes this one next; only once a batch is committed are its
// turns' outboxes handed on, in the rooms' order. So the lock every lane contends for is never
// held while the disk is written to, no thread of its own wakes for it, a screen is still never
// told of a move the store has not kept, and a crash loses at most the turns whose batch was
// being written (none of which anybody was told).
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "server/room.h"
#include "server/room_store.h"

namespace rooms {

class StoreWriter final : public RoomStore {
 public:
  using Deliver = std::function<void(Outbox&)>;  // on the committing thread, one turn at a time
  StoreWriter(RoomStore& store, Deliver deliver);
  ~StoreWriter() override;  // writes and delivers what waits first
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Into the turn the rooms are in; always true: a batch that fails is said by the store, and
  // the rooms play on from memory as they would have with the store itself.
  bool Write(const std::vector<StoredRoom>& rooms, const std::vector<std::string>& removed) override;
  std::vector<StoredRoom> ReadAll() override;
  std::optional<Bytes> Claim(const std::string& code) override;
  // Every turn written first: the server ends.
  void Release() override;

  // Ends the turn (with the rooms' lock held). True: the writer keeps the outbox and delivers
  // it once the turn's writes and every turn's before are committed, by Commit. False (nothing written this turn and nothing waiting):
  // the outbox is left to the caller to send at once, which keeps the rooms' order as long as
  // the caller hands it on before the rooms take their next turn.
  bool Hold(Outbox& outbox);
  // With the rooms' lock let go: writes and delivers the turns that wait, unless another thread
  // is at it.
  void Commit();
  // Returns once every turn held so far is written and delivered.
  void Drain();

  RoomStore& Store() { return store_; }

 private:
  struct Turn {
    std::vector<StoredRoom> rooms;
    std::vector<std::string> removed;
    Outbox outbox;
  };
  void WriteGroup(std::vector<Turn>& turns);

  RoomStore& store_;
  Deliver deliver_;
  std::mutex storeLock_;  // the store is used by one thread at a time
  std::mutex lock_;       // what follows
  std::condition_variable done_;
  Turn open_;                // the turn the rooms are in
  std::vector<Turn> turns_;  // ended, not yet taken by the thread
  bool busy_ = false;        // a thread writes or delivers a group
};

}  // namespace rooms
