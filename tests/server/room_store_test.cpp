// Rooms kept in the store and resumed by a server started again: the game where it was on every
// screen, holds with the time they had, no token in the store, and damaged records refused one
// room at a time.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/computer_player.h"
#include "screen_view.h"
#include "server/room_code.h"
#include "server/sha256.h"
#include "server/sqlite_room_store.h"
#include "server_fixture.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;
using rooms::ClientKind;
using rooms::Presence;
using rooms::RefusalReason;
using rooms::SeatKind;
using rooms::ServerKind;

bool FaceDown(CellState s) { return s == CellState::HiddenUnseen || s == CellState::HiddenSeen; }

TEST(Sha256Test, DigestsOfEveryLengthAroundTheBlocksEdges) {
  const std::pair<int, const char*> cases[] = {
      {0, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {3, "9834876dcfb05cb167a5c24953eba58c4ac89b1adf57f28f2f9d09af107ee8f0"},
      {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {65, "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
      {119, "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
      {120, "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
      {1000, "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const auto& [length, expected] : cases) {
    const Bytes as(static_cast<std::size_t>(length), 'a');
    std::string hex;
    for (std::uint8_t b : rooms::Sha256(as)) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
    EXPECT_EQ(hex, expected) << length << " bytes";
  }
}

// A room of the host's own seat, a guest's and the computer's, played part way; then the
// server ends (gracefully or killed) and another resumes from the same file.
class StoreTest : public ServerTest {
 protected:
  fs::path folder = fs::temp_directory_path() /
                    ("bemaze-store-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = folder / "rooms.sqlite";
  std::unique_ptr<rooms::SqliteRoomStore> store;
  Screen* host = nullptr;
  Screen* guest = nullptr;
  Hosted room{};
  rooms::Token guestToken{};
  std::map<ConnectionId, ScreenView> views;
  std::map<ConnectionId, std::size_t> read;
  std::mt19937 chooser{7};

  void SetUp() override {
    fs::remove_all(folder);
    store = std::make_unique<rooms::SqliteRoomStore>(file);
    EXPECT_TRUE(server.Resume(*store, now).empty());
  }
  void TearDown() override {
    store.reset();
    fs::remove_all(folder);
  }

  void OpenRoom() {
    host = &Open();
    Send(*host, HostFrame(4, {{SeatKind::AtHost, "Ann"}, {SeatKind::Remote, ""}, {SeatKind::Computer, "Hal"}}));
    room = HostedOf(*host);
    guest = &Open("127.0.0.2");
    Send(*guest, JoinFrame(room.code, "Bob"));
    guestToken = JoinedToken(*guest);
    Send(*host, Frame(ClientKind::Start));
  }
  // Every screen's new messages, read as the screen reads them.
  void Follow() {
    for (auto& [id, screen] : screens)
      for (std::size_t& at = read[id]; at < screen.received.size(); ++at)
        ASSERT_TRUE(views[id].Apply(screen.received[at])) << "screen " << id;
  }
  const GameState& Seen(const Screen& screen) { return views[screen.id].GameSeen().state; }

  // One step of the game: the seat on turn picks by its screen (a random face-down tile, the
  // partner of the first every other time), or the computer's time comes.
  void Step(const std::map<int, Screen*>& holders) {
    const GameState& s = GameOf(room.code).state;
    if (PlayedByComputer(GameOf(room.code), s.currentPlayer)) {
      AdvanceTo(server.NextDue().value());
    } else {
      std::vector<std::pair<int, int>> down;
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
          if (FaceDown(s.cellState[c][r])) down.push_back({c, r});
      std::pair<int, int> cell = down[chooser() % down.size()];
      if (!s.firstPickPending && chooser() % 2) cell = PartnerOf(room.code, s.firstPickColumn, s.firstPickRow);
      Send(*holders.at(s.currentPlayer), PickFrame(s.currentPlayer, cell.first, cell.second));
    }
    Follow();
  }

  // The server ends and one started later (its clock anywhere) resumes from the same file.
  void Restart(bool graceful, Millis later) {
    if (graceful) server.KeepAll(now);
    store.reset();
    screens.clear(), views.clear(), read.clear();
    server = rooms::RoomServer(TestRandom(2));
    now = later;
    store = std::make_unique<rooms::SqliteRoomStore>(file);
    refusals = server.Resume(*store, now);
  }
  std::vector<std::string> refusals;

};

// Killed: the last message was written in its own handling. Ended: every room written once
// more as it stood. Each stop comes after a number of steps that lands it mid-turn for one.
TEST_F(StoreTest, ARoomResumedPlaysOnWhereItWasOnEveryScreenAndToItsEnd) {
  for (const bool graceful : {false, true}) {
    for (const int steps : {3, 8}) {
      SCOPED_TRACE(std::string(graceful ? "ended" : "killed") + " after " + std::to_string(steps) + " steps");
      TearDown();
      SetUp();
      screens.clear(), views.clear(), read.clear();
      OpenRoom();
      Follow();
      for (int i = 0; i < steps; ++i) Step({{0, host}, {1, guest}});
      const Game before = GameOf(room.code);
      const GameState hostSaw = Seen(*host), guestSaw = Seen(*guest);

      Restart(graceful, 5'000'000'000 + steps);
      ASSERT_TRUE(refusals.empty()) << refusals.front();
      const Game& after = GameOf(room.code);
      // The whole game, the deal's generator and what the computer remembers, as it was.
      EXPECT_EQ(std::memcmp(&before.state, &after.state, sizeof before.state), 0);
      EXPECT_EQ(before.dealRandom, after.dealRandom);
      EXPECT_EQ(before.computerPlayers.chances, after.computerPlayers.chances);
      for (int p = 0; p < MaxPlayers; ++p) {
        ASSERT_EQ(before.computerPlayers.memories[p].count, after.computerPlayers.memories[p].count);
        for (int i = 0; i < before.computerPlayers.memories[p].count; ++i)
          EXPECT_EQ(before.computerPlayers.memories[p].sightings[i].face, after.computerPlayers.memories[p].sightings[i].face);
      }

      host = &Open();
      Send(*host, RejoinFrame(room.code, room.token));
      guest = &Open("127.0.0.2");
      Send(*guest, RejoinFrame(room.code, guestToken));
      Follow();
      ExpectSameBoardSeen(Seen(*host), hostSaw, "host");
      ExpectSameBoardSeen(Seen(*guest), guestSaw, "guest");

      for (int i = 0; GameOf(room.code).state.phase != GamePhase::Over; ++i) {
        ASSERT_LT(i, 2000);
        Step({{0, host}, {1, guest}});
      }
      const GameState& end = GameOf(room.code).state;
      EXPECT_EQ(end.players[0].pairs + end.players[1].pairs + end.players[2].pairs, 8);
      ExpectSameBoardSeen(Seen(*host), end, "host at the end");
      ExpectSameBoardSeen(Seen(*guest), end, "guest at the end");
    }
  }
}

TEST_F(StoreTest, HoldsResumeWithTheTimeTheyHadLeftAndThoseHereGetAWholeHold) {
  OpenRoom();
  Close(*guest);
  Advance(50'000);
  Restart(true, 77);
  const auto secondsLeft = [&](const Screen& screen, int seat) {
    const Bytes m = Last(screen, ServerKind::Room).value();
    // role, own seats, board, memory, watching, started, phase, current, first pick x3, clock u16,
    // seat count; then per seat: kind, presence, hold u16, pairs, lapses u16, name.
    std::size_t at = 15;
    for (int s = 0; s < seat; ++s) at += 1 + 1 + 2 + 1 + 2 + 1 + m.at(at + 7);
    return std::pair<Presence, int>(static_cast<Presence>(m.at(at + 1)), m.at(at + 2) | m.at(at + 3) << 8);
  };
  Screen& watcher = Open("127.0.0.9");
  Send(watcher, WatchFrame(room.watchCode));
  EXPECT_EQ(secondsLeft(watcher, 1), std::make_pair(Presence::Away, 70));
  EXPECT_EQ(secondsLeft(watcher, 0), std::make_pair(Presence::Away, 120));
  Advance(70'000);
  Screen& again = Open("127.0.0.9");
  Send(again, WatchFrame(room.watchCode));
  EXPECT_EQ(secondsLeft(again, 1).first, Presence::HoldEnded);
  EXPECT_EQ(secondsLeft(again, 0), std::make_pair(Presence::Away, 50));
}

TEST_F(StoreTest, TheStoreIsItsOwnersAloneHoldsNoTokenAndServesOneServer) {
  OpenRoom();
  for (int i = 0; i < 4; ++i) Step({{0, host}, {1, guest}});
  server.KeepAll(now);
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

  EXPECT_THROW(rooms::SqliteRoomStore second(file), std::runtime_error) << "a second server on the same file";

  // Neither token is anywhere in the files, the log included; their digests are.
  std::string everything;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    everything.append(std::istreambuf_iterator<char>(in), {});
  }
  const auto contains = [&](const auto& bytes) {
    return everything.find(std::string(bytes.begin(), bytes.end())) != std::string::npos;
  };
  for (const rooms::Token& token : {room.token, guestToken}) {
    EXPECT_FALSE(contains(token));
    EXPECT_TRUE(contains(rooms::Sha256(token)));
  }
  // And a digest does not open the seat: only the token does.
  Restart(false, 10);
  Screen& thief = Open("127.0.0.5");
  const rooms::Digest digest = rooms::Sha256(guestToken);
  rooms::Token asToken{};
  std::copy(digest.begin(), digest.end(), asToken.begin());
  Send(thief, RejoinFrame(room.code, asToken));
  EXPECT_EQ(LastRefusal(thief), RefusalReason::NoSuchRoom);
}

// Writes the record under the code as given, bypassing the server.
void PutRecord(const fs::path& file, const std::string& code, const Bytes& record) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* put = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO rooms VALUES (?1, ?2)", -1, &put, nullptr), SQLITE_OK);
  sqlite3_bind_text(put, 1, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
  if (record.empty()) sqlite3_bind_zeroblob(put, 2, 0);
  else sqlite3_bind_blob(put, 2, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
  sqlite3_finalize(put);
  sqlite3_close(db);
}

Bytes Resealed(Bytes record) {
  record.resize(record.size() - 32);
  const rooms::Digest digest = rooms::Sha256(record);
  record.insert(record.end(), digest.begin(), digest.end());
  return record;
}

TEST_F(StoreTest, ADamagedRecordIsRefusedForItsRoomAloneAndKept) {
  OpenRoom();
  for (int i = 0; i < 5; ++i) Step({{0, host}, {1, guest}});
  const std::string key(room.code.begin(), room.code.end());
  const Bytes good = server.RoomForTesting(room.code)->Record(now);
  Screen& other = Open("127.0.0.7");
  Send(other, HostFrame(6, {{SeatKind::AtHost, "Zoe"}}));
  const Hosted otherRoom = HostedOf(other);
  const std::string otherKey(otherRoom.code.begin(), otherRoom.code.end());
  const Bytes otherGood = server.RoomForTesting(otherRoom.code)->Record(now);

  Bytes flipped = good;
  flipped[40] ^= 0x10;
  Bytes badVersion = good;
  badVersion[0] = 9;
  const struct {
    const char* what;
    std::string key;
    Bytes record;
    const char* said;
  } cases[] = {
      {"a byte flipped", key, flipped, "digest"},
      {"cut short", key, Bytes(good.begin(), good.begin() + 100), "digest"},
      {"empty", key, {}, "cut short"},
      {"another version", key, Resealed(badVersion), "version"},
      {"under another code", "ZZZZZZ", good, "another room's code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    store.reset();
    PutRecord(file, otherKey, otherGood);
    PutRecord(file, c.key, c.record);
    Restart(false, 99);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals[0].find("room " + c.key), std::string::npos) << refusals[0];
    EXPECT_NE(refusals[0].find(c.said), std::string::npos) << refusals[0];
    EXPECT_EQ(server.RoomCount(), 1u);  // the other room plays on
    Screen& zoe = Open();
    Send(zoe, RejoinFrame(otherRoom.code, otherRoom.token));
    EXPECT_TRUE(Last(zoe, ServerKind::Room));
    Screen& late = Open();
    Send(late, JoinFrame(room.code, "Late"));
    EXPECT_EQ(LastRefusal(late), RefusalReason::NoSuchRoom);
    // The damaged record stays as it was for whoever looks into it, whatever the server writes.
    Screen& someone = Open();
    Send(someone, HostFrame(4, {{SeatKind::AtHost, "New"}}));
    server.KeepAll(now);
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* get = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT record FROM rooms WHERE code = ?1", -1, &get, nullptr), SQLITE_OK);
    sqlite3_bind_text(get, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(get), SQLITE_ROW);
    const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(get, 0));
    EXPECT_EQ(blob ? Bytes(blob, blob + sqlite3_column_bytes(get, 0)) : Bytes(), c.record);
    sqlite3_finalize(get);
    sqlite3_close(db);
  }
}

// A record whose every field the digest vouches for, but one of them out of what the rules
// take: each one is refused or resumes to a room that plays on; none leads the server astray
// (under the sanitizer build, any read outside an array fails here).
TEST_F(StoreTest, EveryFieldOfARecordOutOfRangeIsRefusedOrPlaysOn) {
  OpenRoom();
  for (int i = 0; i < 5; ++i) Step({{0, host}, {1, guest}});
  const Bytes good = server.RoomForTesting(room.code)->Record(now);
  int refused = 0, resumed = 0;
  for (std::size_t at = 0; at + 32 < good.size(); ++at) {
    for (const std::uint8_t value : {0x00, 0x07, 0x80, 0xFF}) {
      Bytes changed = good;
      if (changed[at] == value) continue;
      changed[at] = value;
      std::string why;
      auto resumedRoom = rooms::Room::FromRecord(Resealed(changed), TestRandom(3), 0, why);
      if (!resumedRoom) {
        ++refused;
        EXPECT_FALSE(why.empty());
        continue;
      }
      ++resumed;
      rooms::Outbox out;
      Millis t = 0;
      for (; t <= 200'000; t = std::max(t, resumedRoom->NextDue().value_or(200'001))) {
        if (!resumedRoom->Tick(t, out)) break;
      }
      std::string again;
      EXPECT_TRUE(rooms::Room::FromRecord(resumedRoom->Record(t), TestRandom(3), 0, again)) << at << ": " << again;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(resumed, 0);
}

}  // namespace
}  // namespace server_test
