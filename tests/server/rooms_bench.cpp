// The room server under load on the loopback: ROOMS rooms of a host and two guests, each screen
// over a WebSocket of its own to a bemaze-rooms started for the run; in every room the player on
// turn picks once a second, or as soon as the turn comes round when it came later. Prints how
// long a pick takes to reach the room's other two screens and the server's processor time while
// the rooms stay open and nobody moves, with their targets: shown, not enforced, as
// measurements. Fails only when it gets no figures (the server did not start, a room could not
// be set up, or the server refused a move it should have taken).
//   server_rooms_bench SERVER [--rooms N] [--every SECONDS] [--play SECONDS] [--idle SECONDS]
// (--every 0: each pick as soon as the one before has reached every screen.)
#include <utility>  // before Asio: Boost 1.74 needs it under C++20

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "e2e/bench/process_figures.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr double LatencyTargetMs = 20;  // the 99th percentile of a pick reaching the other screens
constexpr auto SetUpAtMost = std::chrono::seconds(20);
constexpr auto SettleAfterPlay = std::chrono::milliseconds(1500);  // the last picks' broadcasts
constexpr int Side = 4;                                            // a 4x4 board

// The server's messages and the screens' as PROTOCOL.md lays them out: the kind byte first.
enum : std::uint8_t { Hosted = 0x81, Joined = 0x82, RoomState = 0x83, Turned = 0x84, Turn = 0x87, Refused = 0x88 };
enum : std::uint8_t { PickFirst = 1, PickPair = 2, PickMiss = 3 };

struct Settings {
  std::string server;
  int rooms = 200;
  double everySeconds = 1;  // between a room's picks
  double playSeconds = 15;  // with the idle window and the set-up, half a minute at most
  double idleSeconds = 10;
};

// bemaze-rooms on a free port of the loopback.
struct Server {
  pid_t pid = -1;
  unsigned short port = 0;
  std::string store;  // its rooms' file, removed when it ends
};

std::optional<Server> StartServer(const std::string& program) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  const std::string root = std::filesystem::temp_directory_path().string();
  // A room store of the run's own, gone with it.
  const std::string store = root + "/bemaze-rooms-bench-" + std::to_string(getpid()) + ".sqlite";
  for (const char* end : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(store + end);
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(program.c_str(), program.c_str(), "--listen", "127.0.0.1:0", "--root", root.c_str(), "--store",
          store.c_str(), nullptr);
    _exit(127);
  }
  close(pipeFds[1]);
  // It names its port on its first line; that line, or nothing within 10 s.
  std::string said;
  const auto until = Clock::now() + std::chrono::seconds(10);
  const std::regex announced(R"(on http://127\.0\.0\.1:(\d+)/)");
  std::smatch found;
  while (Clock::now() < until && !std::regex_search(said, found, announced)) {
    pollfd p{pipeFds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char chunk[256];
    const ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
    if (n <= 0) break;
    said.append(chunk, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  if (!std::regex_search(said, found, announced)) {
    std::fprintf(stderr, "bemaze-rooms did not start: %s\n", said.c_str());
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
  }
  return Server{pid, static_cast<unsigned short>(std::stoi(found[1])), store};
}

// How often the server's threads were put on a processor (/proc/<pid>/task/*/schedstat's third
// field): each wake-up counts, however short.
std::optional<long long> TimesRun(pid_t pid) {
  std::error_code failed;
  long long runs = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", failed)) {
    std::ifstream schedstat(task.path() / "schedstat");
    unsigned long long ns = 0, waited = 0, count = 0;
    if (!(schedstat >> ns >> waited >> count)) return std::nullopt;
    runs += static_cast<long long>(count);
  }
  if (failed) return std::nullopt;
  return runs;
}

struct Bench;
struct Room;

// One screen of a room: a WebSocket to /room, its frames handed to the room as they come.
struct Screen : std::enable_shared_from_this<Screen> {
  Room& room;
  int index;  // 0 the host, 1 and 2 the guests
  websocket::stream<beast::tcp_stream> ws;
  beast::flat_buffer in;
  std::deque<Bytes> out;
  bool writing = false, open = false;

  Screen(Room& r, int i, net::io_context& io) : room(r), index(i), ws(io) {}
  void Connect(unsigned short port);
  void Read();
  void Send(Bytes bytes);
  void Write();
};

struct Room {
  Bench& bench;
  std::array<std::shared_ptr<Screen>, 3> screens;
  std::array<int, 3> seatOf{0, -1, -1};  // the host sits in seat 0, the guests where they are told
  Bytes code;
  int joined = 0;
  int dealtSeen = 0;  // screens that have had the deal's Room
  bool ready = false;
  // The game as every screen sees it: enough to pick a face-down tile on the right seat's turn.
  int current = -1;
  bool firstPending = true;
  int firstCell = -1;
  std::array<bool, Side * Side> matched{};
  // The pick on its way: who sent it, when, and which screens have had it.
  bool inFlight = false;
  int picker = 0, heard = 0;
  Clock::time_point sentAt, lastOtherAt, lastPickAt;
  net::steady_timer timer;

  Room(Bench& b, net::io_context& io);
  void Open();
  void OnFrame(int screen, const Bytes& frame);
  void OnTurned(int screen, const Bytes& frame);
  void Dealt(const Bytes& frame);
  void SchedulePick();
  void Pick();
};

struct Bench {
  Settings settings;
  Server server;
  net::io_context io{1};
  std::vector<std::unique_ptr<Room>> rooms;
  std::mt19937 random{std::random_device{}()};
  int readyRooms = 0, failures = 0;
  bool playing = false;
  std::vector<double> latenciesMs;
  long long refusals = 0;

  void Fail(const std::string& why) {
    if (failures++ < 5) std::fprintf(stderr, "%s\n", why.c_str());
  }
};

void Screen::Connect(unsigned short port) {
  beast::get_lowest_layer(ws).async_connect(
      tcp::endpoint(net::ip::make_address("127.0.0.1"), port), [self = shared_from_this()](beast::error_code error) {
        if (error) return self->room.bench.Fail("connect: " + error.message());
        // As a browser's WebSocket: each message on its way at once, never held for the last's answer.
        beast::get_lowest_layer(self->ws).socket().set_option(tcp::no_delay(true), error);
        self->ws.async_handshake("127.0.0.1", "/room", [self](beast::error_code error) {
          if (error) return self->room.bench.Fail("handshake: " + error.message());
          self->ws.binary(true);
          self->open = true;
          self->Write();
          self->Read();
        });
      });
}

void Screen::Read() {
  ws.async_read(in, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) {
      if (self->open && self->room.bench.playing) self->room.bench.Fail("a screen's connection ended: " + error.message());
      self->open = false;
      return;
    }
    const auto* data = static_cast<const std::uint8_t*>(self->in.cdata().data());
    const Bytes frame(data, data + self->in.size());
    self->in.consume(self->in.size());
    self->room.OnFrame(self->index, frame);
    self->Read();
  });
}

void Screen::Send(Bytes bytes) {
  out.push_back(std::move(bytes));
  Write();
}

void Screen::Write() {
  if (writing || !open || out.empty()) return;
  writing = true;
  ws.async_write(net::buffer(out.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
    self->writing = false;
    if (error) return self->room.bench.Fail("write: " + error.message());
    self->out.pop_front();
    self->Write();
  });
}

Room::Room(Bench& b, net::io_context& io) : bench(b), timer(io) {
  for (int i = 0; i < 3; ++i) screens[i] = std::make_shared<Screen>(*this, i, io);
}

void Room::Open() {
  screens[0]->Connect(bench.server.port);
  // A 4x4 board, the computer's memory Good, no watching; the host's own seat and two for
  // players elsewhere.
  screens[0]->Send({0x01, Side, 1, 0, 3, 1, 4, 'H', 'o', 's', 't', 0, 0, 0, 0});
}

void Room::OnFrame(int screen, const Bytes& frame) {
  if (frame.empty()) return bench.Fail("an empty frame");
  switch (frame[0]) {
    case Hosted:
      code.assign(frame.begin() + 1, frame.begin() + 7);
      for (int guest = 1; guest <= 2; ++guest) {
        screens[guest]->Connect(bench.server.port);
        Bytes join{0x02};
        join.insert(join.end(), code.begin(), code.end());
        join.insert(join.end(), {6, 'G', 'u', 'e', 's', 't', static_cast<std::uint8_t>('0' + guest)});
        screens[guest]->Send(join);
      }
      return;
    case Joined:
      seatOf[screen] = frame.at(1);
      if (++joined == 2) screens[0]->Send({0x05});
      return;
    case RoomState:
      if (frame.at(6) == 1 && ++dealtSeen == 3) Dealt(frame);
      return;
    case Turned: return OnTurned(screen, frame);
    case Turn: current = static_cast<std::int8_t>(frame.at(1)); return;
    case Refused:
      ++bench.refusals;
      bench.Fail("refused: kind " + std::to_string(frame.at(1)) + ", reason " + std::to_string(frame.at(2)));
      inFlight = false;
      return SchedulePick();
    default: return;  // the seats' comings and goings
  }
}

// Every screen has the new deal: the game starts on the seat the Room names.
void Room::Dealt(const Bytes& frame) {
  current = static_cast<std::int8_t>(frame.at(8));
  firstPending = true;
  firstCell = -1;
  matched.fill(false);
  if (!ready) {
    ready = true;
    ++bench.readyRooms;
    return;  // the play starts when every room is ready
  }
  SchedulePick();
}

void Room::OnTurned(int screen, const Bytes& frame) {
  if (!inFlight) return bench.Fail("a tile turned with no pick on its way");
  if (screen != picker) lastOtherAt = Clock::now();
  heard |= 1 << screen;
  if (heard != 0b111) return;
  inFlight = false;
  bench.latenciesMs.push_back(std::chrono::duration<double, std::milli>(lastOtherAt - sentAt).count());
  const int cell = frame.at(2) * Side + frame.at(3);
  switch (frame.at(5)) {
    case PickFirst:
      firstPending = false;
      firstCell = cell;
      break;
    case PickPair:
      matched[cell] = matched[firstCell] = true;
      [[fallthrough]];
    default:
      firstPending = true;
      firstCell = -1;
  }
  current = static_cast<std::int8_t>(frame.at(6));
  if (frame.at(7) == 1) {  // the game is over: the host deals again
    dealtSeen = 0;
    return screens[0]->Send({0x05});
  }
  SchedulePick();
}

void Room::SchedulePick() {
  if (!bench.playing) return;
  const auto every = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bench.settings.everySeconds));
  const auto due = std::max(Clock::now(), lastPickAt + every);
  timer.expires_at(due);
  timer.async_wait([this](beast::error_code error) {
    if (!error) Pick();
  });
}

void Room::Pick() {
  if (!bench.playing || inFlight) return;
  picker = -1;
  for (int i = 0; i < 3; ++i)
    if (seatOf[i] == current) picker = i;
  if (picker < 0) return bench.Fail("nobody holds seat " + std::to_string(current));
  std::vector<int> faceDown;
  for (int cell = 0; cell < Side * Side; ++cell)
    if (!matched[cell] && cell != firstCell) faceDown.push_back(cell);
  const int cell = faceDown[std::uniform_int_distribution<std::size_t>(0, faceDown.size() - 1)(bench.random)];
  inFlight = true;
  heard = 0;
  sentAt = lastPickAt = Clock::now();
  screens[picker]->Send({0x06, static_cast<std::uint8_t>(current), static_cast<std::uint8_t>(cell / Side),
                         static_cast<std::uint8_t>(cell % Side)});
}

// Runs the io_context until the condition holds or the time is up; whether it held.
template <typename Done>
bool RunUntil(Bench& bench, Clock::duration most, Done done) {
  const auto until = Clock::now() + most;
  while (!done() && Clock::now() < until) bench.io.run_for(std::chrono::milliseconds(20));
  return done();
}

bool ParseArguments(int argc, char** argv, Settings* s) {
  if (argc < 2) return false;
  s->server = argv[1];
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const double value = std::atof(argv[i + 1]);
    if (option == "--rooms") s->rooms = std::clamp(static_cast<int>(value), 1, 1000);
    else if (option == "--every") s->everySeconds = std::clamp(value, 0.0, 10.0);
    else if (option == "--play") s->playSeconds = std::clamp(value, 1.0, 120.0);
    else if (option == "--idle") s->idleSeconds = std::clamp(value, 1.0, 60.0);
    else return false;
  }
  return argc % 2 == 0;
}

double Percentile(const std::vector<double>& sorted, double p) {
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p / 100 * sorted.size()))];
}

const char* Verdict(bool met) { return met ? "ok" : "MISSED"; }

}  // namespace

int main(int argc, char** argv) {
  Bench bench;
  if (!ParseArguments(argc, argv, &bench.settings)) {
    std::fprintf(stderr, "usage: server_rooms_bench SERVER [--rooms N] [--every SECONDS] [--play SECONDS] [--idle SECONDS]\n");
    return 2;
  }
  const Settings& s = bench.settings;
  // Three sockets a room on each side: more than the usual soft limit of open files.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  const std::optional<Server> server = StartServer(s.server);
  if (!server) return 1;
  bench.server = *server;
  const auto stopServer = [&] {
    kill(bench.server.pid, SIGTERM);
    waitpid(bench.server.pid, nullptr, 0);
    for (const char* end : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(bench.server.store + end);
  };

  for (int i = 0; i < s.rooms; ++i) {
    bench.rooms.push_back(std::make_unique<Room>(bench, bench.io));
    bench.rooms.back()->Open();
  }
  if (!RunUntil(bench, SetUpAtMost, [&] { return bench.readyRooms == s.rooms || bench.failures; })) {
    std::fprintf(stderr, "%d of %d rooms were dealt within %lld s\n", bench.readyRooms, s.rooms,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(SetUpAtMost).count()));
    stopServer();
    return 1;
  }

  // Play: each room's first pick at a moment of its own within the first second.
  bench.playing = true;
  const std::optional<double> playCpuFrom = e2e::bench::BestCpuSeconds(bench.server.pid);
  const std::optional<double> ownCpuFrom = e2e::bench::BestCpuSeconds(getpid());
  const auto playFrom = Clock::now();
  for (auto& room : bench.rooms) {
    room->lastPickAt = playFrom - std::chrono::seconds(1) +
                       std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 999)(bench.random));
    room->SchedulePick();
  }
  const auto playFor = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.playSeconds));
  RunUntil(bench, playFor, [&] { return bench.failures > 0; });
  bench.playing = false;
  const auto allHeard = [&] {
    return std::none_of(bench.rooms.begin(), bench.rooms.end(), [](const auto& r) { return r->inFlight; });
  };
  RunUntil(bench, SettleAfterPlay, allHeard);
  const std::optional<double> playCpuTo = e2e::bench::BestCpuSeconds(bench.server.pid);
  const std::optional<double> ownCpuTo = e2e::bench::BestCpuSeconds(getpid());
  const double playedSeconds = std::chrono::duration<double>(Clock::now() - playFrom).count();

  // Idle: every room open, its game dealt and half played, nobody moving.
  const std::optional<double> idleCpuFrom = e2e::bench::BestCpuSeconds(bench.server.pid);
  const std::optional<long long> idleRunsFrom = TimesRun(bench.server.pid);
  const auto idleFor = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.idleSeconds));
  RunUntil(bench, idleFor, [] { return false; });
  const std::optional<double> idleCpuTo = e2e::bench::BestCpuSeconds(bench.server.pid);
  const std::optional<long long> idleRunsTo = TimesRun(bench.server.pid);
  stopServer();

  std::vector<double>& ms = bench.latenciesMs;
  std::sort(ms.begin(), ms.end());
  char pace[64] = "as soon as the turn allows";
  if (s.everySeconds > 0) std::snprintf(pace, sizeof pace, "once every %.2g s", s.everySeconds);
  std::printf("\nRoom server on the loopback: %d rooms of a host and two guests (%d WebSockets), the player on turn\n"
              "picking %s for %.0f s, then %.0f s with nobody moving\n",
              s.rooms, 3 * s.rooms, pace, s.playSeconds, s.idleSeconds);
  if (ms.empty() || bench.failures) {
    std::printf("  no figures: %d failures, %lld refusals, %zu picks heard\n", bench.failures, bench.refusals, ms.size());
    return 1;
  }
  const double p99 = Percentile(ms, 99);
  std::printf("  picks heard by both other screens  %zu\n", ms.size());
  std::printf("  pick to its last other screen      median %.2f ms, 99th percentile %.2f ms, slowest %.2f ms\n"
              "                                     (target: 99th percentile within %.0f ms)  %s\n",
              Percentile(ms, 50), p99, ms.back(), LatencyTargetMs, Verdict(p99 <= LatencyTargetMs));
  if (playCpuFrom && playCpuTo)
    std::printf("  server's processor while playing   %.2f %% of a core, %.0f us a pick\n",
                100 * (*playCpuTo - *playCpuFrom) / playedSeconds, 1e6 * (*playCpuTo - *playCpuFrom) / ms.size());
  // The screens' side runs on one thread: near a whole core, its own queue is in the figures.
  if (ownCpuFrom && ownCpuTo)
    std::printf("  the screens' side (this program)   %.2f %% of a core\n", 100 * (*ownCpuTo - *ownCpuFrom) / playedSeconds);
  if (idleCpuFrom && idleCpuTo) {
    const double idleCpu = *idleCpuTo - *idleCpuFrom;
    std::printf("  server's processor while idle      %.3f ms over %.0f s (%.4f %% of a core)", 1e3 * idleCpu,
                s.idleSeconds, 100 * idleCpu / s.idleSeconds);
    if (idleRunsFrom && idleRunsTo) std::printf(", woken %lld times", *idleRunsTo - *idleRunsFrom);
    // Below a millisecond over the whole window: what a ps or top would show as nothing.
    std::printf("\n                                     (target: none measurable, under 1 ms)  %s\n",
                Verdict(idleCpu < 1e-3));
  }
  return 0;
}
