// Rooms shared by two servers through a redis-server of the test's own: a room is its server's
// while that server runs, taken over by the other once it ends, and back to a server of the
// same name after a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/computer_player.h"
#include "redis_process.h"
#include "screen_view.h"
#include "server/redis_room_store.h"
#include "server_fixture.h"

namespace server_test {
namespace {

using rooms::ClientKind;
using rooms::RefusalReason;
using rooms::SeatKind;
using rooms::ServerKind;

bool FaceDown(CellState s) { return s == CellState::HiddenUnseen || s == CellState::HiddenSeen; }

class RedisStoreTest : public ServerTest {
 protected:
  RedisProcess redis;
  std::unique_ptr<rooms::RedisRoomStore> store;
  Screen* host = nullptr;
  Screen* guest = nullptr;
  Hosted room{};
  rooms::Token guestToken{};
  std::mt19937 chooser{3};

  void SetUp() override {
    ASSERT_TRUE(redis.Answers()) << "no redis-server on the loopback (tools/setup.sh --test installs it)";
    store = std::make_unique<rooms::RedisRoomStore>("127.0.0.1", redis.Port(), "a");
    EXPECT_TRUE(server.Resume(*store, now).empty());
  }
  // The other server, on the same Redis, under its own name.
  struct Other {
    rooms::RedisRoomStore store;
    rooms::RoomServer server{TestRandom(9)};
  };
  // Runs the frame through the other server, as ServerTest's Send does through its own.
  void SendTo(rooms::RoomServer& to, Screen& from, const Bytes& frame) {
    to.Receive(from.id, from.address, frame, now);
    for (rooms::Outgoing& o : to.TakeOutbox())
      if (!o.bytes.empty()) screens.at(o.to).received.push_back(std::move(o.bytes));
  }

  void OpenRoomAndPlay(int steps) {
    host = &Open();
    Send(*host, HostFrame(4, {{SeatKind::AtHost, "Ann"}, {SeatKind::Remote, ""}}));
    room = HostedOf(*host);
    guest = &Open("127.0.0.2");
    Send(*guest, JoinFrame(room.code, "Bob"));
    guestToken = JoinedToken(*guest);
    Send(*host, Frame(ClientKind::Start));
    for (int i = 0; i < steps; ++i) Pick(server, i % 2 ? *guest : *host);
  }
  // The seat on turn turns a face-down tile (by its screen, through the server given).
  void Pick(rooms::RoomServer& through, Screen& by) {
    const GameState& s = through.RoomForTesting(room.code)->GameForTesting().state;
    std::vector<std::pair<int, int>> down;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        if (FaceDown(s.cellState[c][r])) down.push_back({c, r});
    const auto cell = down[chooser() % down.size()];
    if (&through == &server) Send(by, PickFrame(s.currentPlayer, cell.first, cell.second));
    else SendTo(through, by, PickFrame(s.currentPlayer, cell.first, cell.second));
  }
};

TEST_F(RedisStoreTest, ARoomIsItsServersUntilItEndsThenTheOtherTakesItOverWhereItWas) {
  OpenRoomAndPlay(5);
  Other other{{"127.0.0.1", redis.Port(), "b"}};
  ASSERT_TRUE(other.server.Resume(other.store, now).empty());
  EXPECT_EQ(other.server.RoomCount(), 0u) << "the room is a's";

  Screen& early = Open("127.0.0.3");
  SendTo(other.server, early, RejoinFrame(room.code, guestToken));
  EXPECT_EQ(LastRefusal(early), RefusalReason::NoSuchRoom) << "b takes no room a holds";

  const Game before = GameOf(room.code);
  server.KeepAll(now);  // a ends
  Screen& guestBack = Open("127.0.0.2");
  SendTo(other.server, guestBack, RejoinFrame(room.code, guestToken));
  ASSERT_TRUE(Last(guestBack, ServerKind::Room)) << "b took the room over";
  const Game& after = other.server.RoomForTesting(room.code)->GameForTesting();
  EXPECT_EQ(std::memcmp(&before.state, &after.state, sizeof before.state), 0);
  EXPECT_EQ(before.dealRandom, after.dealRandom);
  Screen& hostBack = Open();
  SendTo(other.server, hostBack, RejoinFrame(room.code, room.token));
  ASSERT_TRUE(Last(hostBack, ServerKind::Room));

  // b plays it to the end, and a started again under its name finds it b's.
  const std::map<int, Screen*> holders{{0, &hostBack}, {1, &guestBack}};
  for (int i = 0; other.server.RoomForTesting(room.code)->GameForTesting().state.phase != GamePhase::Over; ++i) {
    ASSERT_LT(i, 500);
    Pick(other.server, *holders.at(other.server.RoomForTesting(room.code)->GameForTesting().state.currentPlayer));
  }
  const GameState& end = other.server.RoomForTesting(room.code)->GameForTesting().state;
  EXPECT_EQ(end.players[0].pairs + end.players[1].pairs, 8);
  rooms::RedisRoomStore again("127.0.0.1", redis.Port(), "a");
  rooms::RoomServer restarted(TestRandom(4));
  restarted.Resume(again, now);
  EXPECT_EQ(restarted.RoomCount(), 0u);
}

TEST_F(RedisStoreTest, AfterACrashTheRoomsComeBackToTheServerOfTheSameNameAlone) {
  OpenRoomAndPlay(3);
  const Game before = GameOf(room.code);
  store.reset();  // a is killed: nothing let go
  Other other{{"127.0.0.1", redis.Port(), "b"}};
  other.server.Resume(other.store, now);
  EXPECT_EQ(other.server.RoomCount(), 0u);
  Screen& tries = Open("127.0.0.2");
  SendTo(other.server, tries, RejoinFrame(room.code, guestToken));
  EXPECT_EQ(LastRefusal(tries), RefusalReason::NoSuchRoom);

  rooms::RedisRoomStore again("127.0.0.1", redis.Port(), "a");
  rooms::RoomServer restarted(TestRandom(4));
  EXPECT_TRUE(restarted.Resume(again, now).empty());
  ASSERT_EQ(restarted.RoomCount(), 1u);
  EXPECT_EQ(std::memcmp(&before.state, &restarted.RoomForTesting(room.code)->GameForTesting().state,
                        sizeof before.state),
            0);
}

}  // namespace
}  // namespace server_test
