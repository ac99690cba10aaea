// bemaze-rooms ended and started again on the same room store, with real screens over
// WebSockets on the loopback: ended by SIGTERM in the middle of a game, each screen is told by a
// close frame that the server is going away, and back on the new server it finds the game as it
// left it, to the last tile, and plays it to its end; killed (SIGKILL) at random moments under
// a load of rooms, every room resumes, no screen finds a room behind what it was told, and every
// game goes on to its end by the rules.
//   BEMAZE_ROOMS_SERVER=path/to/bemaze-rooms server_restart_tests [--gtest_filter=...]
#include <utility>  // before Asio: Boost 1.74 needs it under C++20

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "redis_process.h"
#include "screen_view.h"
#include "server/protocol.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using rooms::Bytes;

constexpr int Side = 4;

bool FaceDown(CellState s) { return s == CellState::HiddenUnseen || s == CellState::HiddenSeen; }

// bemaze-rooms on the loopback with a store of the test's own; the first start takes a free
// port, and each start after it the same one, where the screens look for it.
class ServerProcess {
 public:
  explicit ServerProcess(fs::path store, std::vector<std::string> more = {})
      : store_(std::move(store)), more_(std::move(more)) {}
  ~ServerProcess() {
    if (pid_ > 0) Stop(SIGKILL);
  }

  // Starts it and waits for its line naming the port; what it said up to there is kept.
  ::testing::AssertionResult Start() {
    const char* program = std::getenv("BEMAZE_ROOMS_SERVER");
    if (!program) return ::testing::AssertionFailure() << "BEMAZE_ROOMS_SERVER names no program";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return ::testing::AssertionFailure() << "no pipe";
    const std::string listen = "127.0.0.1:" + std::to_string(port_);
    const std::string root = store_.parent_path().string();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(pipeFds[1], STDERR_FILENO);
      close(pipeFds[0]);
      close(pipeFds[1]);
      std::vector<std::string> arguments{program, "--listen", listen, "--root", root, "--store", store_.string()};
      arguments.insert(arguments.end(), more_.begin(), more_.end());
      std::vector<char*> argv;
      for (std::string& a : arguments) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program, argv.data());
      _exit(127);
    }
    close(pipeFds[1]);
    said_.clear();
    const std::regex announced(R"(on http://127\.0\.0\.1:(\d+)/)");
    std::smatch found;
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until && !std::regex_search(said_, found, announced)) {
      pollfd p{pipeFds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char chunk[512];
      const ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
      if (n <= 0) break;
      said_.append(chunk, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);  // it writes nothing more that the tests read
    if (!std::regex_search(said_, found, announced))
      return ::testing::AssertionFailure() << "bemaze-rooms did not start: " << said_;
    port_ = static_cast<unsigned short>(std::stoi(found[1]));
    return ::testing::AssertionSuccess();
  }
  // Signals it and waits for its end (10 s at most, then it is killed), doing what meanwhile
  // asks meanwhile (the screens answer its close frames): its wait status.
  int Stop(int signal, const std::function<void()>& meanwhile = [] {}) {
    kill(pid_, signal);
    int status = 0;
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > until) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        status = -1;
        break;
      }
      meanwhile();
    }
    pid_ = -1;
    return status;
  }
  unsigned short Port() const { return port_; }
  const std::string& Said() const { return said_; }

 private:
  fs::path store_;
  std::vector<std::string> more_;
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  std::string said_;
};

struct Table;

// One screen of a room: its view of the game from the bytes it was sent alone, its seat, and its
// token to come back with. A connection that ends, with a close frame or without, is made again
// with growing pauses, and the screen rejoins.
struct Screen : std::enable_shared_from_this<Screen> {
  // One connection: a new one for each try, so that what an old one hears later is ignored.
  struct Link : std::enable_shared_from_this<Link> {
    std::weak_ptr<Screen> screen;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer in;
    std::deque<Bytes> out;
    bool open = false, writing = false;
    explicit Link(net::io_context& io) : ws(io) {}
  };

  Table& table;
  int seat;
  net::io_context& io;
  net::steady_timer timer;
  std::shared_ptr<Link> link;
  ScreenView view;
  bool dealt = false;        // a Room of a dealt game came
  bool inFlight = false;     // a pick sent, its Turned not yet here
  bool rejoining = false;    // the snapshot after a rejoin not yet here
  std::optional<GameState> before;  // what the screen showed when its connection ended
  std::vector<int> closeCodes;       // each end of a connection: its close code, or -1 for none
  int rejoins = 0;
  std::vector<std::string> faults;
  Clock::duration pause = std::chrono::milliseconds(50);
  std::mt19937 chooser;

  Screen(Table& t, int s, net::io_context& i, unsigned seed) : table(t), seat(s), io(i), timer(i), chooser(seed) {}

  void Connect(unsigned short port, Bytes first);
  void OnFrame(const Bytes& frame);
  void Gone(const std::shared_ptr<Link>& from, int closeCode);
  void Send(Bytes bytes);
  void Write();
  void MaybePick();
  std::optional<std::pair<int, int>> Choose();
  bool InPlay() const { return dealt && view.GameSeen().state.phase != GamePhase::Over; }
  const GameState& Seen() const { return view.GameSeen().state; }
};

// A room of two people: the host's own seat, 0, and a guest's, 1; with a computer's seat, 2,
// when asked.
struct Table {
  net::io_context& io;
  std::function<unsigned short()> port;
  std::shared_ptr<Screen> host, guest;
  Bytes code;
  rooms::Token hostToken{}, guestToken{};
  bool quiet = false;  // the screens pick nothing more until told
  bool computer;

  Table(net::io_context& i, std::function<unsigned short()> p, bool withComputer, unsigned seed)
      : io(i), port(std::move(p)), computer(withComputer) {
    host = std::make_shared<Screen>(*this, 0, io, seed);
    guest = std::make_shared<Screen>(*this, 1, io, seed + 1);
  }
  void Open() {
    Bytes hostFrame{0x01, Side, 2, 0, static_cast<std::uint8_t>(computer ? 3 : 2), 1, 3, 'A', 'n', 'n', 0, 0};
    if (computer) hostFrame.insert(hostFrame.end(), {2, 3, 'H', 'a', 'l'});
    host->Connect(port(), hostFrame);
  }
  bool Over() const { return host->dealt && guest->dealt && !host->InPlay() && !guest->InPlay(); }
  bool Settled() const {
    return host->link && guest->link && host->link->open && guest->link->open && !host->inFlight &&
           !guest->inFlight && !host->rejoining && !guest->rejoining;
  }
};

void Screen::Connect(unsigned short port, Bytes first) {
  link = std::make_shared<Link>(io);
  link->screen = weak_from_this();
  link->out.push_back(std::move(first));
  beast::get_lowest_layer(link->ws).async_connect(
      tcp::endpoint(net::ip::make_address("127.0.0.1"), port), [l = link](beast::error_code error) {
        auto self = l->screen.lock();
        if (!self || self->link != l) return;
        if (error) return self->Gone(l, -1);
        l->ws.async_handshake("127.0.0.1", "/room", [l](beast::error_code error) {
          auto self = l->screen.lock();
          if (!self || self->link != l) return;
          if (error) return self->Gone(l, -1);
          l->ws.binary(true);
          l->open = true;
          self->Write();
          struct Reader {
            static void Go(const std::shared_ptr<Link>& l) {
              l->ws.async_read(l->in, [l](beast::error_code error, std::size_t) {
                auto self = l->screen.lock();
                if (!self || self->link != l) return;
                if (error) return self->Gone(l, error == websocket::error::closed ? l->ws.reason().code : -1);
                const auto* data = static_cast<const std::uint8_t*>(l->in.cdata().data());
                const Bytes frame(data, data + l->in.size());
                l->in.consume(l->in.size());
                self->OnFrame(frame);
                if (self->link == l) Go(l);
              });
            }
          };
          Reader::Go(l);
        });
      });
}

void Screen::Send(Bytes bytes) {
  link->out.push_back(std::move(bytes));
  Write();
}

void Screen::Write() {
  const std::shared_ptr<Link> l = link;
  if (!l->open || l->writing || l->out.empty()) return;
  l->writing = true;
  l->ws.async_write(net::buffer(l->out.front()), [l](beast::error_code error, std::size_t) {
    l->writing = false;
    auto self = l->screen.lock();
    if (!self || self->link != l) return;
    if (error) return self->Gone(l, -1);
    l->out.pop_front();
    self->Write();
  });
}

// The connection ended: a screen that has a seat tries again, sooner at first, then each
// pause doubled up to a second; the pick on its way is forgotten (the snapshot will tell).
void Screen::Gone(const std::shared_ptr<Link>& from, int closeCode) {
  if (from != link) return;
  const bool wasOpen = from->open;
  from->open = false;
  beast::error_code ignored;
  beast::get_lowest_layer(from->ws).socket().close(ignored);
  if (wasOpen) {
    closeCodes.push_back(closeCode);
    if (!rejoining) before = Seen();
    pause = std::chrono::milliseconds(50);
  } else {
    pause = std::min<Clock::duration>(pause * 2, std::chrono::seconds(1));
  }
  inFlight = false;
  const rooms::Token& token = seat == 0 ? table.hostToken : table.guestToken;
  if (table.code.empty()) return faults.push_back("the connection ended before the room was made");
  timer.expires_after(pause);
  timer.async_wait([self = shared_from_this(), &token](beast::error_code error) {
    if (error) return;
    Bytes rejoin{0x03};
    rejoin.insert(rejoin.end(), self->table.code.begin(), self->table.code.end());
    rejoin.insert(rejoin.end(), token.begin(), token.end());
    self->rejoining = true;
    self->Connect(self->table.port(), rejoin);
  });
}

void Screen::OnFrame(const Bytes& frame) {
  if (const auto fault = view.Apply(frame); !fault) faults.push_back(fault.message());
  switch (static_cast<rooms::ServerKind>(frame.at(0))) {
    case rooms::ServerKind::Hosted: {
      table.code.assign(frame.begin() + 1, frame.begin() + 7);
      std::copy(frame.begin() + 13, frame.begin() + 45, table.hostToken.begin());
      Bytes join{0x02};
      join.insert(join.end(), table.code.begin(), table.code.end());
      join.insert(join.end(), {3, 'B', 'o', 'b'});
      table.guest->Connect(table.port(), join);
      break;
    }
    case rooms::ServerKind::Joined:
      std::copy(frame.begin() + 2, frame.begin() + 34, table.guestToken.begin());
      table.host->Send({0x05});
      break;
    case rooms::ServerKind::Room:
      dealt = frame.at(6) == 1;
      if (rejoining && before) {
        // The room is never behind what this screen was told: whatever it showed is there, and
        // at most what was on its way when the server ended has happened since.
        const GameState& now = Seen();
        const GameState& was = *before;
        int matchedNow = 0, matchedBefore = 0;
        for (int c = 0; c < Side; ++c)
          for (int r = 0; r < Side; ++r) {
            matchedNow += now.cellState[c][r] == CellState::Matched;
            matchedBefore += was.cellState[c][r] == CellState::Matched;
            if (was.cellState[c][r] == CellState::Matched &&
                (now.cellState[c][r] != CellState::Matched || now.cellFace[c][r] != was.cellFace[c][r]))
              faults.push_back("a pair this screen saw matched is not, after the restart");
          }
        if (matchedNow < matchedBefore) faults.push_back("fewer pairs after the restart");
        for (int p = 0; p < 3; ++p)
          if (now.players[p].pairs < was.players[p].pairs || now.players[p].lapses < was.players[p].lapses)
            faults.push_back("a player's count went back at the restart");
      }
      if (rejoining) ++rejoins;
      rejoining = false;
      break;
    case rooms::ServerKind::Turned:
      if (frame.at(1) == seat) inFlight = false;
      break;
    case rooms::ServerKind::Refused:
      faults.push_back("refused: kind " + std::to_string(frame.at(1)) + ", reason " + std::to_string(frame.at(2)));
      inFlight = false;
      rejoining = false;
      break;
    default: break;
  }
  MaybePick();
}

// A face-down tile: the partner of a face known, else one never seen, else any.
std::optional<std::pair<int, int>> Screen::Choose() {
  const GameState& s = Seen();
  std::vector<std::pair<int, int>> down, unknown;
  for (int c = 0; c < Side; ++c)
    for (int r = 0; r < Side; ++r) {
      if (!FaceDown(s.cellState[c][r]) || (!s.firstPickPending && c == s.firstPickColumn && r == s.firstPickRow))
        continue;
      down.push_back({c, r});
      if (!view.KnowsFace(c, r)) unknown.push_back({c, r});
    }
  if (down.empty()) return std::nullopt;
  for (const auto& [c, r] : down) {
    if (!view.KnowsFace(c, r)) continue;
    if (!s.firstPickPending) {
      if (s.cellFace[c][r] == s.cellFace[s.firstPickColumn][s.firstPickRow]) return std::pair{c, r};
      continue;
    }
    for (const auto& [c2, r2] : down)
      if ((c2 != c || r2 != r) && view.KnowsFace(c2, r2) && s.cellFace[c2][r2] == s.cellFace[c][r]) return std::pair{c, r};
  }
  const auto& from = unknown.empty() ? down : unknown;
  return from[chooser() % from.size()];
}

// On its turn the screen picks after a short pause, as a person would.
void Screen::MaybePick() {
  if (!InPlay() || inFlight || rejoining || table.quiet || !link->open || Seen().currentPlayer != seat) return;
  inFlight = true;
  timer.expires_after(std::chrono::milliseconds(20 + chooser() % 120));
  timer.async_wait([self = shared_from_this()](beast::error_code error) {
    if (error || !self->link->open) return;
    const auto cell = self->Choose();
    if (!cell || self->table.quiet) {
      self->inFlight = false;
      return;
    }
    self->Send({0x06, static_cast<std::uint8_t>(self->seat), static_cast<std::uint8_t>(cell->first),
                static_cast<std::uint8_t>(cell->second)});
  });
}

class RestartTest : public ::testing::Test {
 protected:
  fs::path folder = fs::temp_directory_path() /
                    ("bemaze-restart-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  net::io_context io;
  // Kept busy while nothing is on its way, so each run waits its time instead of spinning.
  net::executor_work_guard<net::io_context::executor_type> busy = net::make_work_guard(io);
  ServerProcess server{folder / "rooms.sqlite"};

  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the screens until the condition holds; false after the time given.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds atMost) {
    const auto until = Clock::now() + atMost;
    while (!done()) {
      if (Clock::now() > until) return false;
      RunFor(std::chrono::milliseconds(20));
    }
    return true;
  }
  void RunFor(Clock::duration d) {
    io.restart();
    io.run_for(d);
  }
  static int Resumed(const std::string& said) {
    std::smatch found;
    return std::regex_search(said, found, std::regex(R"((\d+) rooms resumed)")) ? std::stoi(found[1]) : -1;
  }
  static void ExpectFaultless(const Screen& screen, const std::string& who) {
    for (const std::string& fault : screen.faults) ADD_FAILURE() << who << ": " << fault;
  }
  // The screens pick again, and the game ends alike on both, whole and by the rules.
  void PlayToTheEnd(Table& table) {
    table.quiet = false;
    table.host->MaybePick(), table.guest->MaybePick();
    ASSERT_TRUE(RunUntil([&] { return table.Over(); }, std::chrono::seconds(90)));
    RunUntil([] { return false; }, std::chrono::seconds(0));
    ExpectSameBoardSeen(table.guest->Seen(), table.host->Seen(), "the guest beside the host at the end");
    EXPECT_EQ(PairsOf(table.host->Seen()), Side * Side / 2);
    ExpectFaultless(*table.host, "host");
    ExpectFaultless(*table.guest, "guest");
  }
  static int PairsOf(const GameState& s) { return s.players[0].pairs + s.players[1].pairs + s.players[2].pairs; }
};

TEST_F(RestartTest, SigtermMidTurnThenAStartAgainGoesOnWhereItWasOnEachScreen) {
  ASSERT_TRUE(server.Start());
  Table table(io, [&] { return server.Port(); }, false, 11);
  table.Open();
  // Play until a few pairs are found and a first tile is up; then the screens hold still.
  ASSERT_TRUE(RunUntil(
      [&] {
        const GameState& s = table.host->Seen();
        table.quiet = table.quiet || (table.host->dealt && s.matchedPairs >= 2 && !s.firstPickPending);
        return table.quiet && table.Settled();
      },
      std::chrono::seconds(60)));
  RunUntil([] { return false; }, std::chrono::seconds(0));
  ExpectSameBoardSeen(table.guest->Seen(), table.host->Seen(), "the guest beside the host");
  const GameState hostSaw = table.host->Seen(), guestSaw = table.guest->Seen();

  const auto stoppedAt = Clock::now();
  const int status = server.Stop(SIGTERM, [&] { RunFor(std::chrono::milliseconds(10)); });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  // It ended once its screens had answered its close, not at its own deadline.
  EXPECT_LT(Clock::now() - stoppedAt, std::chrono::seconds(4));
  ASSERT_TRUE(RunUntil([&] { return table.host->closeCodes.size() == 1 && table.guest->closeCodes.size() == 1; },
                       std::chrono::seconds(10)));
  EXPECT_EQ(table.host->closeCodes[0], websocket::close_code::going_away);
  EXPECT_EQ(table.guest->closeCodes[0], websocket::close_code::going_away);

  ASSERT_TRUE(server.Start());
  EXPECT_EQ(Resumed(server.Said()), 1) << server.Said();
  ASSERT_TRUE(RunUntil([&] { return table.Settled() && table.host->rejoins == 1 && table.guest->rejoins == 1; },
                       std::chrono::seconds(10)));
  ExpectSameBoardSeen(table.host->Seen(), hostSaw, "the host after the restart");
  ExpectSameBoardSeen(table.guest->Seen(), guestSaw, "the guest after the restart");

  PlayToTheEnd(table);
  EXPECT_EQ(server.Stop(SIGTERM), 0);
}

// ROOMS rooms (BEMAZE_RESTART_ROOMS, 100 unless set) of two people and the computer, killed
// KILLS times at random moments and started again each time at once.
TEST_F(RestartTest, SigkillAtRandomMomentsOfALoadDamagesNoRoomAndLosesNoMoveAScreenSaw) {
  const char* asked = std::getenv("BEMAZE_RESTART_ROOMS");
  const int roomCount = asked ? std::atoi(asked) : 100;
  constexpr int Kills = 5;
  ASSERT_TRUE(server.Start());
  std::vector<std::unique_ptr<Table>> tables;
  for (int i = 0; i < roomCount; ++i) {
    tables.push_back(std::make_unique<Table>(io, [&] { return server.Port(); }, true, 100 + 2 * i));
    tables.back()->Open();
  }
  const auto allDealt = [&] {
    for (const auto& t : tables)
      if (!t->host->dealt || !t->guest->dealt) return false;
    return true;
  };
  ASSERT_TRUE(RunUntil(allDealt, std::chrono::seconds(30)));

  std::mt19937 when(std::random_device{}());
  for (int kill = 0; kill < Kills; ++kill) {
    RunUntil([] { return false; }, std::chrono::seconds(0));
    const auto at = Clock::now() + std::chrono::milliseconds(300 + when() % 2500);
    RunUntil([&] { return Clock::now() >= at; }, std::chrono::seconds(5));
    const int status = server.Stop(SIGKILL, [&] { RunFor(std::chrono::milliseconds(1)); });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(Resumed(server.Said()), roomCount) << server.Said();
    EXPECT_EQ(server.Said().find("not resumed"), std::string::npos) << server.Said();
  }
  // (Not an assertion: what each room's screens found wrong says more than the time.)
  EXPECT_TRUE(RunUntil(
      [&] {
        for (const auto& t : tables)
          if (!t->Over()) return false;
        return true;
      },
      std::chrono::seconds(120)));
  RunUntil([] { return false; }, std::chrono::seconds(0));
  int rejoins = 0;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const Table& t = *tables[i];
    const std::string room = "room " + std::to_string(i);
    ExpectSameBoardSeen(t.guest->Seen(), t.host->Seen(), room + ": the guest beside the host at the end");
    EXPECT_TRUE(t.Over()) << room;
    EXPECT_EQ(PairsOf(t.host->Seen()), Side * Side / 2) << room;
    ExpectFaultless(*t.host, room + ", host");
    ExpectFaultless(*t.guest, room + ", guest");
    // Each kill ended every connection: each screen came back.
    EXPECT_GE(t.host->rejoins, 1) << room;
    EXPECT_GE(t.guest->rejoins, 1) << room;
    rejoins += t.host->rejoins + t.guest->rejoins;
  }
  std::fprintf(stderr, "%d rooms, %d kills, %d rejoins\n", roomCount, Kills, rejoins);
  EXPECT_EQ(server.Stop(SIGTERM), 0);
}

// Two servers sharing their rooms through a redis-server of the test's own: a room hosted
// through one, which then ends (SIGTERM); its screens come back through the other, which takes
// the room over from Redis where it was, and the game goes on to its end there.
TEST_F(RestartTest, ARoomOfAServerThatEndedIsTakenOverByAnotherSharingRedis) {
  RedisProcess redis;
  ASSERT_TRUE(redis.Answers()) << "no redis-server on the loopback (tools/setup.sh --test installs it)";
  const std::string shared = "127.0.0.1:" + std::to_string(redis.Port());
  ServerProcess a(folder / "a.sqlite", {"--redis", shared, "--name", "a"});
  ServerProcess b(folder / "b.sqlite", {"--redis", shared, "--name", "b"});
  ASSERT_TRUE(a.Start());
  ASSERT_TRUE(b.Start());
  ServerProcess* serving = &a;
  Table table(io, [&] { return serving->Port(); }, true, 21);
  table.Open();
  ASSERT_TRUE(RunUntil(
      [&] {
        table.quiet = table.quiet || (table.host->dealt && table.host->Seen().matchedPairs >= 2);
        return table.quiet && table.Settled();
      },
      std::chrono::seconds(60)));
  const GameState hostSaw = table.host->Seen(), guestSaw = table.guest->Seen();

  serving = &b;  // where the screens go when they come back
  const int status = a.Stop(SIGTERM, [&] { RunFor(std::chrono::milliseconds(10)); });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  ASSERT_TRUE(RunUntil([&] { return table.Settled() && table.host->rejoins == 1 && table.guest->rejoins == 1; },
                       std::chrono::seconds(10)));
  EXPECT_EQ(table.host->closeCodes.at(0), websocket::close_code::going_away);
  // (The computer may have moved while the screens were away: their boards are compared only
  // once it is someone's turn at a screen again.)
  if (table.host->Seen().currentPlayer == hostSaw.currentPlayer) {
    ExpectSameBoardSeen(table.host->Seen(), hostSaw, "the host, back through b");
    ExpectSameBoardSeen(table.guest->Seen(), guestSaw, "the guest, back through b");
  }
  PlayToTheEnd(table);
  EXPECT_EQ(b.Stop(SIGTERM), 0);
}

}  // namespace
}  // namespace server_test
