// The room server under load on the loopback: ROOMS rooms of a host and two guests, each screen
// over a WebSocket of its own to a bemaze-rooms started for the run; in every room the player on
// turn picks once a second, or as soon as the turn comes round when it came later. Prints how
// long a pick takes to reach the room's other two screens, the server's processor time while
// playing and while the rooms stay open and nobody moves, and its memory for each connection,
// with their targets. By default they are shown, not enforced, as measurements, and the run fails
// only when it gets no figures (the server did not start, a room could not be set up, or the
// server refused a move it should have taken); --enforce fails it on a target missed too.
//   server_rooms_bench SERVER [--rooms N] [--every SECONDS] [--play SECONDS] [--idle SECONDS]
//                      [--lanes N] [--server-cpus LIST] [--p99-ms MS] [--enforce] [--fit]
// --every 0: each pick as soon as the one before has reached every screen. --lanes: the screens'
// threads, each with rooms of its own. --server-cpus 0,1: the server may run on those processors
// only (as under taskset), the screens on the others. --fit: where the open-files limit cannot
// hold three sockets a room on each side, as many rooms as it can, each picking that much more
// often, so the server has as many picks a second to handle; said on standard error.
#include <utility>  // before Asio: Boost 1.74 needs it under C++20

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/bench/process_figures.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr double MemoryTargetBytes = 4096;  // the server's resident memory for each connection
constexpr auto SetUpBase = std::chrono::seconds(20);
constexpr auto SetUpPerRoom = std::chrono::milliseconds(4);
constexpr auto SettleAfterPlay = std::chrono::milliseconds(1500);  // the last picks' broadcasts
constexpr int Side = 4;                                            // a 4x4 board
// The screens' own addresses on the loopback, this many connections on each: one address and the
// server's port leave some 28,000 ports of the usual range to connect from.
constexpr int ConnectionsPerSource = 10'000;
// Rooms being set up at once on each lane: the server's backlog of connections not yet accepted
// stays far below the kernel's limit of 4096, so none waits for a SYN sent again.
constexpr std::size_t SettingUpAtOnce = 128;
constexpr int MaxRooms = 10'000;  // as many as the server holds
constexpr rlim_t OwnFiles = 64;    // each side's files other than the screens' sockets

// The server's messages and the screens' as PROTOCOL.md lays them out: the kind byte first.
enum : std::uint8_t { Hosted = 0x81, Joined = 0x82, RoomState = 0x83, Turned = 0x84, Turn = 0x87, Refused = 0x88 };
enum : std::uint8_t { PickFirst = 1, PickPair = 2, PickMiss = 3 };

struct Settings {
  std::string server;
  int rooms = 200;
  double everySeconds = 1;  // between a room's picks
  double playSeconds = 15;  // with the idle window and the set-up, half a minute at most
  double idleSeconds = 10;
  int lanes = 1;
  std::vector<int> serverCpus;  // empty: anywhere
  double p99TargetMs = 20;      // of a pick reaching the other screens
  bool enforce = false;
  bool fit = false;    // fewer rooms than asked where the open-files limit holds no more
  int roomsAsked = 0;  // when fewer
};

// bemaze-rooms on a free port of the loopback.
struct Server {
  pid_t pid = -1;
  unsigned short port = 0;
  std::string store;  // its rooms' file, removed when it ends
};

std::optional<Server> StartServer(const Settings& s) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  const std::string root = std::filesystem::temp_directory_path().string();
  // A room store of the run's own, gone with it.
  const std::string store = root + "/bemaze-rooms-bench-" + std::to_string(getpid()) + ".sqlite";
  for (const char* end : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(store + end);
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    if (!s.serverCpus.empty()) {
      cpu_set_t cpus;
      CPU_ZERO(&cpus);
      for (int cpu : s.serverCpus) CPU_SET(cpu, &cpus);
      if (sched_setaffinity(0, sizeof cpus, &cpus) != 0) _exit(126);
    }
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(s.server.c_str(), s.server.c_str(), "--listen", "127.0.0.1:0", "--root", root.c_str(), "--store",
          store.c_str(), nullptr);
    _exit(127);
  }
  close(pipeFds[1]);
  // It names its port on a line of its own; that line, or nothing within 10 s.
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
  // What else it said before it served (such as a limit of open files it could not raise).
  const std::string before = said.substr(0, static_cast<std::size_t>(found.position(0)));
  if (const std::size_t line = before.rfind('\n', before.size() - 1); line != std::string::npos && line > 0)
    std::fprintf(stderr, "%s\n", before.substr(0, line).c_str());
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
struct Lane;
struct Room;

// One screen of a room: a WebSocket to /room from an address of its own, its frames handed to the
// room as they come.
struct Screen : std::enable_shared_from_this<Screen> {
  Room& room;
  int index;  // 0 the host, 1 and 2 the guests
  net::ip::address_v4 source;
  websocket::stream<beast::tcp_stream> ws;
  beast::flat_buffer in;
  std::deque<Bytes> out;
  bool writing = false, open = false;

  Screen(Room& r, int i, net::ip::address_v4 from, net::io_context& io) : room(r), index(i), source(from), ws(io) {}
  void Connect(unsigned short port);
  void Read();
  void Send(Bytes bytes);
  void Write();
};

struct Room {
  Lane& lane;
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

  Room(Lane& l, int number);
  void Open();
  void OnFrame(int screen, const Bytes& frame);
  void OnTurned(int screen, const Bytes& frame);
  void Dealt(const Bytes& frame);
  void SchedulePick();
  void Pick();
  void Heard(bool wasInFlight);
};

// A thread of the screens' side with rooms of its own: nothing of a room is touched from another.
struct Lane {
  Bench& bench;
  net::io_context io{1};
  std::vector<std::unique_ptr<Room>> rooms;
  std::mt19937 random{std::random_device{}()};
  std::vector<double> latenciesMs;
  std::size_t opened = 0, ready = 0;
  std::thread thread;

  explicit Lane(Bench& b) : bench(b) {}
  void OpenMore() {
    while (opened < rooms.size() && opened - ready < SettingUpAtOnce) rooms[opened++]->Open();
  }
  // Each room's first pick at a moment of its own within the first pause, so the picks come
  // evenly from the start rather than in waves.
  void StartPlaying(Clock::time_point from, Clock::duration every) {
    for (auto& room : rooms) {
      const auto offset = std::uniform_int_distribution<Clock::rep>(0, std::max<Clock::rep>(every.count(), 1) - 1)(random);
      room->lastPickAt = from - every + Clock::duration(offset);
      room->SchedulePick();
    }
  }
};

struct Bench {
  Settings settings;
  Server server;
  std::vector<std::unique_ptr<Lane>> lanes;
  std::atomic<int> readyRooms{0}, failures{0}, inFlight{0};
  std::atomic<bool> playing{false};
  std::atomic<long long> refusals{0};

  void Fail(const std::string& why) {
    if (failures++ < 5) std::fprintf(stderr, "%s\n", why.c_str());
  }
};

void Screen::Connect(unsigned short port) {
  auto& socket = beast::get_lowest_layer(ws).socket();
  beast::error_code error;
  socket.open(tcp::v4(), error);
  // The port is chosen at connect, for the whole of the address pair: not limited to the ports
  // bind alone could still give.
  using BindAddressOnly = net::detail::socket_option::boolean<IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT>;
  if (!error) socket.set_option(BindAddressOnly(true), error);
  if (!error) socket.bind(tcp::endpoint(source, 0), error);
  if (error) return room.bench.Fail("bind to " + source.to_string() + ": " + error.message());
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

Room::Room(Lane& l, int number) : lane(l), bench(l.bench), timer(l.io) {
  for (int i = 0; i < 3; ++i) {
    const int connection = 3 * number + i;
    const net::ip::address_v4 source(net::ip::address_v4::bytes_type{
        127, 0, 1, static_cast<unsigned char>(1 + connection / ConnectionsPerSource)});
    screens[i] = std::make_shared<Screen>(*this, i, source, l.io);
  }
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
      Heard(inFlight);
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
    ++lane.ready;
    ++bench.readyRooms;
    lane.OpenMore();
    return;  // the play starts when every room is ready
  }
  SchedulePick();
}

void Room::Heard(bool wasInFlight) {
  inFlight = false;
  if (wasInFlight) --bench.inFlight;
}

void Room::OnTurned(int screen, const Bytes& frame) {
  if (!inFlight) return bench.Fail("a tile turned with no pick on its way");
  if (screen != picker) lastOtherAt = Clock::now();
  heard |= 1 << screen;
  if (heard != 0b111) return;
  Heard(true);
  lane.latenciesMs.push_back(std::chrono::duration<double, std::milli>(lastOtherAt - sentAt).count());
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
  const int cell = faceDown[std::uniform_int_distribution<std::size_t>(0, faceDown.size() - 1)(lane.random)];
  inFlight = true;
  ++bench.inFlight;
  heard = 0;
  sentAt = lastPickAt = Clock::now();
  screens[picker]->Send({0x06, static_cast<std::uint8_t>(current), static_cast<std::uint8_t>(cell / Side),
                         static_cast<std::uint8_t>(cell % Side)});
}

// Waits, the lanes running, until the condition holds or the time is up; whether it held.
template <typename Done>
bool WaitUntil(Clock::duration most, Done done) {
  const auto until = Clock::now() + most;
  while (!done() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return done();
}

// "0,1" or "2-5,8".
std::optional<std::vector<int>> ParseCpus(const std::string& text) {
  std::vector<int> cpus;
  std::stringstream list(text);
  for (std::string range; std::getline(list, range, ',');) {
    int from = -1, to = -1;
    char dash = 0;
    std::stringstream one(range);
    if (!(one >> from) || from < 0 || from >= CPU_SETSIZE) return std::nullopt;
    to = from;
    if (one >> dash && (dash != '-' || !(one >> to) || to < from || to >= CPU_SETSIZE)) return std::nullopt;
    for (int cpu = from; cpu <= to; ++cpu) cpus.push_back(cpu);
  }
  if (cpus.empty()) return std::nullopt;
  return cpus;
}

bool ParseArguments(int argc, char** argv, Settings* s) {
  if (argc < 2) return false;
  s->server = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--enforce" || option == "--fit") {
      (option == "--fit" ? s->fit : s->enforce) = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string text = argv[++i];
    const double value = std::atof(text.c_str());
    if (option == "--rooms") s->rooms = std::clamp(static_cast<int>(value), 1, MaxRooms);
    else if (option == "--every") s->everySeconds = std::clamp(value, 0.0, 10.0);
    else if (option == "--play") s->playSeconds = std::clamp(value, 1.0, 120.0);
    else if (option == "--idle") s->idleSeconds = std::clamp(value, 1.0, 60.0);
    else if (option == "--lanes") s->lanes = std::clamp(static_cast<int>(value), 1, 64);
    else if (option == "--p99-ms") s->p99TargetMs = std::clamp(value, 0.01, 1000.0);
    else if (option == "--server-cpus") {
      const auto cpus = ParseCpus(text);
      if (!cpus) return false;
      s->serverCpus = *cpus;
    } else return false;
  }
  return true;
}

// Each side holds a socket for every screen: the soft limit of open files (often 1024) is raised
// as far as this process may, past the hard one where it is allowed to. How many it may open.
rlim_t RaiseOpenFiles(rlim_t wanted) {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 0;
  if (files.rlim_cur >= wanted) return files.rlim_cur;
  const rlimit raised{wanted, std::max(files.rlim_max, wanted)};
  if (setrlimit(RLIMIT_NOFILE, &raised) == 0) return wanted;
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  getrlimit(RLIMIT_NOFILE, &files);
  return files.rlim_cur;
}

// The screens keep off the processors the server was given, so neither side takes the other's.
void KeepOffServerCpus(const std::vector<int>& serverCpus) {
  if (serverCpus.empty()) return;
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return;
  cpu_set_t rest = cpus;
  for (int cpu : serverCpus) CPU_CLR(cpu, &rest);
  if (CPU_COUNT(&rest) > 0) sched_setaffinity(0, sizeof rest, &rest);
}

double Percentile(const std::vector<double>& sorted, double p) {
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p / 100 * sorted.size()))];
}

const char* Verdict(bool met) { return met ? "ok" : "MISSED"; }

}  // namespace

int main(int argc, char** argv) {
  Bench bench;
  if (!ParseArguments(argc, argv, &bench.settings)) {
    std::fprintf(stderr,
                 "usage: server_rooms_bench SERVER [--rooms N] [--every SECONDS] [--play SECONDS] [--idle SECONDS]\n"
                 "                          [--lanes N] [--server-cpus LIST] [--p99-ms MS] [--enforce] [--fit]\n");
    return 2;
  }
  const Settings& s = bench.settings;
  // The server's limit is the same as this one's, or what it raises it to: as much as here.
  const rlim_t files = RaiseOpenFiles(static_cast<rlim_t>(3 * s.rooms) + OwnFiles);
  const int fitting = files > OwnFiles ? static_cast<int>((files - OwnFiles) / 3) : 0;
  if (fitting < s.rooms) {
    if (!s.fit || fitting == 0) {
      std::fprintf(stderr, "server_rooms_bench: %d rooms need %d open files, %llu allowed\n", s.rooms,
                   3 * s.rooms + static_cast<int>(OwnFiles), static_cast<unsigned long long>(files));
      return 1;
    }
    // As many moves a second as the rooms asked would make, from the rooms that fit.
    std::fprintf(stderr,
                 "server_rooms_bench: open files limited to %llu here (not to be raised without privilege): %d rooms "
                 "(%d connections) in place of %d, a pick in each every %.2f s in place of %.2f\n",
                 static_cast<unsigned long long>(files), fitting, 3 * fitting, s.rooms,
                 s.everySeconds * fitting / s.rooms, s.everySeconds);
    bench.settings.roomsAsked = s.rooms;
    bench.settings.everySeconds *= static_cast<double>(fitting) / s.rooms;
    bench.settings.rooms = fitting;
  }
  const int connections = 3 * s.rooms;
  const std::optional<Server> server = StartServer(s);
  if (!server) return 1;
  bench.server = *server;
  KeepOffServerCpus(s.serverCpus);
  const auto stopServer = [&] {
    kill(bench.server.pid, SIGTERM);
    for (int tries = 0; tries < 100 && waitpid(bench.server.pid, nullptr, WNOHANG) == 0; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (kill(bench.server.pid, SIGKILL) == 0) waitpid(bench.server.pid, nullptr, 0);
    for (const char* end : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(bench.server.store + end);
  };
  const std::optional<long> residentBefore = e2e::bench::ResidentKiB(bench.server.pid);

  for (int i = 0; i < s.lanes; ++i) bench.lanes.push_back(std::make_unique<Lane>(bench));
  for (int i = 0; i < s.rooms; ++i) {
    Lane& lane = *bench.lanes[i % s.lanes];
    lane.rooms.push_back(std::make_unique<Room>(lane, i));
  }
  for (auto& lane : bench.lanes) {
    lane->thread = std::thread([&lane = *lane] {
      const auto work = net::make_work_guard(lane.io);
      net::post(lane.io, [&lane] { lane.OpenMore(); });
      lane.io.run();
    });
  }
  const auto stopLanes = [&] {
    for (auto& lane : bench.lanes) lane->io.stop();
    for (auto& lane : bench.lanes) lane->thread.join();
  };
  const auto setUpFrom = Clock::now();
  const auto setUpAtMost = SetUpBase + SetUpPerRoom * s.rooms;
  if (!WaitUntil(setUpAtMost, [&] { return bench.readyRooms == s.rooms || bench.failures; })) {
    std::fprintf(stderr, "%d of %d rooms were dealt within %lld s\n", bench.readyRooms.load(), s.rooms,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(setUpAtMost).count()));
    stopServer();
    stopLanes();
    return 1;
  }
  const double setUpSeconds = std::chrono::duration<double>(Clock::now() - setUpFrom).count();

  bench.playing = true;
  const std::optional<double> playCpuFrom = e2e::bench::BestCpuSeconds(bench.server.pid);
  const std::optional<double> ownCpuFrom = e2e::bench::BestCpuSeconds(getpid());
  const auto playFrom = Clock::now();
  const auto every = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.everySeconds));
  for (auto& lane : bench.lanes) net::post(lane->io, [&lane = *lane, playFrom, every] { lane.StartPlaying(playFrom, every); });
  const auto playFor = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.playSeconds));
  WaitUntil(playFor, [&] { return bench.failures > 0; });
  bench.playing = false;
  WaitUntil(SettleAfterPlay, [&] { return bench.inFlight == 0; });
  const std::optional<double> playCpuTo = e2e::bench::BestCpuSeconds(bench.server.pid);
  const std::optional<double> ownCpuTo = e2e::bench::BestCpuSeconds(getpid());
  const double playedSeconds = std::chrono::duration<double>(Clock::now() - playFrom).count();
  const std::optional<long> residentAfter = e2e::bench::ResidentKiB(bench.server.pid);

  // Idle: every room open, its game dealt and half played, nobody moving.
  const std::optional<double> idleCpuFrom = e2e::bench::BestCpuSeconds(bench.server.pid);
  const std::optional<long long> idleRunsFrom = TimesRun(bench.server.pid);
  const auto idleFor = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.idleSeconds));
  WaitUntil(idleFor, [] { return false; });
  const std::optional<double> idleCpuTo = e2e::bench::BestCpuSeconds(bench.server.pid);
  const std::optional<long long> idleRunsTo = TimesRun(bench.server.pid);
  stopServer();
  stopLanes();

  std::vector<double> ms;
  for (const auto& lane : bench.lanes) ms.insert(ms.end(), lane->latenciesMs.begin(), lane->latenciesMs.end());
  std::sort(ms.begin(), ms.end());
  char pace[64] = "as soon as the turn allows";
  if (s.everySeconds > 0) std::snprintf(pace, sizeof pace, "once every %.2g s", s.everySeconds);
  std::string where = "on any processor";
  if (!s.serverCpus.empty()) {
    where = "on processors";
    for (int cpu : s.serverCpus) where += " " + std::to_string(cpu);
    where += " only";
  }
  std::printf("\nRoom server on the loopback (%s): %d rooms of a host and two guests (%d WebSockets), the player\n"
              "on turn picking %s for %.0f s, then %.0f s with nobody moving; the screens on %d thread%s\n",
              where.c_str(), s.rooms, connections, pace, s.playSeconds, s.idleSeconds, s.lanes, s.lanes == 1 ? "" : "s");
  if (s.roomsAsked)
    std::printf("  (%d rooms asked for: the open-files limit holds these, picking as often as the %d would)\n", s.roomsAsked,
                s.roomsAsked);
  if (ms.empty() || bench.failures) {
    std::printf("  no figures: %d failures, %lld refusals, %zu picks heard\n", bench.failures.load(),
                bench.refusals.load(), ms.size());
    return 1;
  }
  bool met = true;
  const double p99 = Percentile(ms, 99);
  met &= p99 <= s.p99TargetMs;
  std::printf("  rooms set up in                    %.1f s\n", setUpSeconds);
  std::printf("  picks heard by both other screens  %zu\n", ms.size());
  std::printf("  pick to its last other screen      median %.2f ms, 99th percentile %.2f ms, slowest %.2f ms\n"
              "                                     (target: 99th percentile within %.0f ms)  %s\n",
              Percentile(ms, 50), p99, ms.back(), s.p99TargetMs, Verdict(p99 <= s.p99TargetMs));
  if (playCpuFrom && playCpuTo)
    std::printf("  server's processor while playing   %.2f %% of a core, %.0f us a pick\n",
                100 * (*playCpuTo - *playCpuFrom) / playedSeconds, 1e6 * (*playCpuTo - *playCpuFrom) / ms.size());
  // Near a whole core for each of its threads, the screens' own queues are in the figures.
  if (ownCpuFrom && ownCpuTo)
    std::printf("  the screens' side (this program)   %.2f %% of a core over %d thread%s\n",
                100 * (*ownCpuTo - *ownCpuFrom) / playedSeconds, s.lanes, s.lanes == 1 ? "" : "s");
  if (residentBefore && residentAfter) {
    const double perConnection = 1024.0 * static_cast<double>(*residentAfter - *residentBefore) / connections;
    met &= perConnection <= MemoryTargetBytes;
    std::printf("  server's resident memory           %.1f MiB before the rooms, %.1f MiB after the play:\n"
                "                                     %.0f bytes a connection (target: at most %.0f)  %s\n",
                *residentBefore / 1024.0, *residentAfter / 1024.0, perConnection, MemoryTargetBytes,
                Verdict(perConnection <= MemoryTargetBytes));
  }
  if (idleCpuFrom && idleCpuTo) {
    const double idleCpu = *idleCpuTo - *idleCpuFrom;
    met &= idleCpu < 1e-3;
    std::printf("  server's processor while idle      %.3f ms over %.0f s (%.4f %% of a core)", 1e3 * idleCpu,
                s.idleSeconds, 100 * idleCpu / s.idleSeconds);
    if (idleRunsFrom && idleRunsTo) std::printf(", woken %lld times", *idleRunsTo - *idleRunsFrom);
    // Below a millisecond over the whole window: what a ps or top would show as nothing.
    std::printf("\n                                     (target: none measurable, under 1 ms)  %s\n",
                Verdict(idleCpu < 1e-3));
  }
  return s.enforce && !met ? 1 : 0;
}
