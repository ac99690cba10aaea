// The writer in front of the rooms' store: a turn's messages go out only after its writes are
// committed, in the rooms' order, and the turns that waited are written as one batch in which a
// room is as its last turn left it.
#include "server/store_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace rooms;

// A store whose writes wait until the test opens it, so a batch can be caught mid-write.
class GatedStore final : public RoomStore {
 public:
  bool Write(const std::vector<StoredRoom>& rooms, const std::vector<std::string>& removed) override {
    std::unique_lock held(lock);
    ++started;
    changed.notify_all();
    changed.wait(held, [this] { return open; });
    batches.push_back({rooms, removed});
    return true;
  }
  std::vector<StoredRoom> ReadAll() override { return {}; }
  void Open() {
    const std::lock_guard held(lock);
    open = true;
    changed.notify_all();
  }
  void WaitForWrites(int count) {
    std::unique_lock held(lock);
    ASSERT_TRUE(changed.wait_for(held, std::chrono::seconds(5), [&] { return started >= count; }));
  }

  struct Batch {
    std::vector<StoredRoom> rooms;
    std::vector<std::string> removed;
  };
  std::mutex lock;
  std::condition_variable changed;
  bool open = false;
  int started = 0;
  std::vector<Batch> batches;
};

struct Delivered {
  std::mutex lock;
  std::vector<ConnectionId> to;  // each message's connection, in the order handed on
  std::vector<std::size_t> batchesThen;  // the store's batches written when each was handed on
};

Outbox MessageTo(ConnectionId to) { return {{to, Bytes{1}}}; }

TEST(StoreWriterTest, MessagesWaitForTheirWritesAndKeepTheRoomsOrder) {
  GatedStore store;
  Delivered delivered;
  {
    StoreWriter writer(store, [&](Outbox& outbox) {
      const std::lock_guard held(delivered.lock);
      const std::lock_guard written(store.lock);
      for (const Outgoing& o : outbox) {
        delivered.to.push_back(o.to);
        delivered.batchesThen.push_back(store.batches.size());
      }
    });
    Outbox first = MessageTo(1);
    writer.Write({{"AAAA", Bytes{1}}}, {});
    EXPECT_TRUE(writer.Hold(first));
    std::thread committing([&] { writer.Commit(); });
    store.WaitForWrites(1);
    // Nothing written in this turn, but a turn before it waits: it waits too, or it would
    // overtake the first; the thread already writing sends it, not this one.
    Outbox second = MessageTo(2);
    EXPECT_TRUE(writer.Hold(second));
    writer.Commit();
    {
      const std::lock_guard held(delivered.lock);
      EXPECT_TRUE(delivered.to.empty());
    }
    store.Open();
    committing.join();
    {
      const std::lock_guard held(delivered.lock);
      EXPECT_EQ(delivered.to.size(), 2u);
    }
    // With nothing waiting, a turn that wrote nothing is the caller's to send at once.
    Outbox third = MessageTo(3);
    EXPECT_FALSE(writer.Hold(third));
    EXPECT_EQ(third.size(), 1u);
  }
  EXPECT_EQ(delivered.to, (std::vector<ConnectionId>{1, 2}));
  EXPECT_EQ(delivered.batchesThen, (std::vector<std::size_t>{1, 1}));
}

TEST(StoreWriterTest, TurnsThatWaitedAreOneBatchOfEachRoomsLastState) {
  GatedStore store;
  std::vector<ConnectionId> delivered;
  {
    StoreWriter writer(store, [&](Outbox& outbox) {
      for (const Outgoing& o : outbox) delivered.push_back(o.to);
    });
    Outbox turn = MessageTo(1);
    writer.Write({{"AAAA", Bytes{1}}}, {});
    writer.Hold(turn);
    std::thread committing([&] { writer.Commit(); });
    store.WaitForWrites(1);
    // While the first batch is being written: a room moves, another closes, and its code is
    // given to a new room; one more closes and stays closed.
    const struct {
      std::vector<StoredRoom> rooms;
      std::vector<std::string> removed;
    } turns[] = {
        {{{"AAAA", Bytes{2}}, {"BBBB", Bytes{1}}, {"CCCC", Bytes{1}}}, {}},
        {{{"AAAA", Bytes{3}}}, {"BBBB"}},
        {{{"BBBB", Bytes{9}}}, {"CCCC"}},
    };
    ConnectionId to = 2;
    for (const auto& t : turns) {
      writer.Write(t.rooms, t.removed);
      Outbox outbox = MessageTo(to++);
      EXPECT_TRUE(writer.Hold(outbox));
    }
    store.Open();
    committing.join();
  }
  ASSERT_EQ(store.batches.size(), 2u);
  const GatedStore::Batch& group = store.batches[1];
  ASSERT_EQ(group.rooms.size(), 2u);
  EXPECT_EQ(group.rooms[0].code, "AAAA");
  EXPECT_EQ(group.rooms[0].record, Bytes{3});
  EXPECT_EQ(group.rooms[1].code, "BBBB");
  EXPECT_EQ(group.rooms[1].record, Bytes{9});
  EXPECT_EQ(group.removed, (std::vector<std::string>{"CCCC"}));
  EXPECT_EQ(delivered, (std::vector<ConnectionId>{1, 2, 3, 4}));
}

// The server's end: what the rooms wrote last is in the store before it lets its rooms go.
TEST(StoreWriterTest, ReleaseWritesEverythingFirst) {
  GatedStore store;
  store.Open();
  StoreWriter writer(store, [](Outbox&) {});
  writer.Write({{"AAAA", Bytes{1}}}, {});
  writer.Release();
  const std::lock_guard held(store.lock);
  ASSERT_EQ(store.batches.size(), 1u);
  EXPECT_EQ(store.batches[0].rooms[0].code, "AAAA");
}

}  // namespace
