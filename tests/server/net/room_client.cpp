// One screen of a room over a real network, for the tests of poor networks: a host, a guest or
// a watcher that plays by the rules it reads from what the server sends (the tests' screen view),
// notices a dead connection by its own pings, comes back by Rejoin with backoff, and writes a
// log of every message, pick and connection with the monotonic time (shared by every network
// namespace of the machine, so the logs of screens in different namespaces line up).
//   room_client host  --server A:P --log F --code-file F --guests N [--board 4|6|8] [--start-when F]
//   room_client guest --server A:P --log F --code-file F --name NAME
//                     [--stall-after FLIPS --stall-seconds S] [--receive-buffer BYTES]
//   room_client watch --server A:P --log F --code-file F [--ready-file F]
//   room_client compare REFERENCE SCREEN...       the screens' flips against the reference's
//   room_client latency FROM TO SCREEN...         the flips picked in [FROM, TO] ms, as seen there
//   room_client now                               the logs' clock, in ms
// Exits 0 once the game is over on this screen, 1 on a message that breaks the rules, 3 when
// it gives up (--give-up seconds, 600 unless given).
#include <utility>  // before Asio: Boost 1.74 needs it under C++20

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/screen_view.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using rooms::Bytes;
using rooms::ServerKind;

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Options {
  std::string role;
  std::string address;
  std::string port;
  std::string log;
  std::string codeFile;
  std::string startWhen;  // host: deal only once this file exists (the watcher is in)
  std::string readyFile;  // watcher: made once the room is seen
  std::string name = "Guest";
  int guests = 1;
  int board = 4;
  int stallAfter = -1;  // guest: after this many flips, stop reading and flood
  int stallSeconds = 0;
  int receiveBuffer = 0;  // the kernel's buffer for what comes in; 0: the kernel's own choice
  int pingSeconds = 8;  // no word from the server for this long: the connection is dead
  int thinkMs = 250;
  int giveUpSeconds = 600;
};

class Client {
 public:
  Client(net::io_context& io, Options options)
      : io_(io), options_(std::move(options)), log_(options_.log), timer_(io), thinkTimer_(io), giveUp_(io) {}

  int Run() {
    giveUp_.expires_after(std::chrono::seconds(options_.giveUpSeconds));
    giveUp_.async_wait([this](beast::error_code error) {
      if (!error) Finish(3, "gave up");
    });
    if (options_.role != "host" && !ReadCode()) return 3;
    Connect();
    io_.run();
    return exitCode_;
  }

 private:
  using Stream = websocket::stream<beast::tcp_stream>;

  void Log(const std::string& line) {
    log_ << line.substr(0, line.find(' ')) << ' ' << NowMs() << line.substr(std::min(line.find(' '), line.size()))
         << '\n';
    log_.flush();
  }
  void Finish(int code, const std::string& why) {
    Log("EXIT " + std::to_string(code) + " " + why);
    exitCode_ = code;
    ended_ = true;
    io_.stop();
  }

  bool ReadCode() {
    for (int i = 0; i < 600; ++i) {
      std::ifstream in(options_.codeFile);
      std::string code, watch;
      if (in >> code >> watch && code.size() == 6 && watch.size() == 6) {
        std::copy(code.begin(), code.end(), code_.begin());
        std::copy(watch.begin(), watch.end(), watchCode_.begin());
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Log("EXIT 3 no room code");
    return false;
  }

  // A new connection, after a backoff when one was lost: 0.25 s, doubling to 4 s, a quarter
  // either way at random, so screens cut together do not come back in step.
  void Connect() {
    const int generation = ++generation_;
    stream_ = std::make_shared<Stream>(io_);
    // A buffer of its own: a read the old connection left pending may still fill the old one.
    in_ = std::make_shared<beast::flat_buffer>();
    auto stream = stream_;
    auto resolver = std::make_shared<tcp::resolver>(io_);
    beast::get_lowest_layer(*stream).expires_after(std::chrono::seconds(5));
    resolver->async_resolve(options_.address, options_.port, [this, stream, resolver, generation](
                                                                 beast::error_code error, tcp::resolver::results_type found) {
      if (error) return Lost(generation, "resolve: " + error.message());
      const tcp::endpoint endpoint = found.begin()->endpoint();
      auto& socket = beast::get_lowest_layer(*stream).socket();
      if (options_.receiveBuffer > 0) {
        socket.open(endpoint.protocol(), error);
        if (!error) socket.set_option(net::socket_base::receive_buffer_size(options_.receiveBuffer), error);
        if (error) return Lost(generation, "socket: " + error.message());
      }
      beast::get_lowest_layer(*stream).async_connect(endpoint, [this, stream, generation](beast::error_code error) {
        if (error) return Lost(generation, "connect: " + error.message());
        beast::get_lowest_layer(*stream).expires_never();
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = std::chrono::seconds(10);
        timeout.idle_timeout = std::chrono::seconds(options_.pingSeconds);
        timeout.keep_alive_pings = true;  // a ping at half the time; no answer by the whole: dead
        stream->set_option(timeout);
        stream->binary(true);
        stream->async_handshake(options_.address, "/room", [this, stream, generation](beast::error_code error) {
          if (error) return Lost(generation, "handshake: " + error.message());
          Log("CONNECTED " + std::to_string(generation));
          SendOpening();
          Read(generation);
        });
      });
    });
  }

  void Lost(int generation, const std::string& why) {
    if (generation != generation_ || ended_) return;
    Log("LOST " + why);
    ++generation_;  // whatever the old connection's handlers still say is ignored
    if (stream_) {
      beast::error_code ignored;
      beast::get_lowest_layer(*stream_).socket().close(ignored);
    }
    writing_ = false;
    out_.clear();
    pickOutstanding_ = false;
    Backoff();
  }
  void Backoff() {
    static std::mt19937 random(std::random_device{}());
    const int base = std::min(4000, 250 << std::min(backoffStep_++, 4));
    const int wait = base * 3 / 4 + static_cast<int>(random() % (base / 2 + 1));
    timer_.expires_after(std::chrono::milliseconds(wait));
    timer_.async_wait([this](beast::error_code error) {
      if (!error) Connect();
    });
  }

  void SendOpening() {
    Bytes frame;
    if (token_) {
      frame = {static_cast<std::uint8_t>(rooms::ClientKind::Rejoin)};
      frame.insert(frame.end(), code_.begin(), code_.end());
      frame.insert(frame.end(), token_->begin(), token_->end());
    } else if (options_.role == "host") {
      frame = {static_cast<std::uint8_t>(rooms::ClientKind::Host), static_cast<std::uint8_t>(options_.board), 2, 1, static_cast<std::uint8_t>(1 + options_.guests),
               static_cast<std::uint8_t>(rooms::SeatKind::AtHost), 3, 'A', 'n', 'n'};
      for (int i = 0; i < options_.guests; ++i) frame.insert(frame.end(), {static_cast<std::uint8_t>(rooms::SeatKind::Remote), 0});
    } else if (options_.role == "guest") {
      frame = {static_cast<std::uint8_t>(rooms::ClientKind::Join)};
      frame.insert(frame.end(), code_.begin(), code_.end());
      frame.push_back(static_cast<std::uint8_t>(options_.name.size()));
      frame.insert(frame.end(), options_.name.begin(), options_.name.end());
    } else {
      frame = {static_cast<std::uint8_t>(rooms::ClientKind::Watch)};
      frame.insert(frame.end(), watchCode_.begin(), watchCode_.end());
    }
    Send(std::move(frame));
  }

  void Send(Bytes frame) {
    out_.push_back(std::move(frame));
    Write();
  }
  void Write() {
    if (writing_ || out_.empty()) return;
    writing_ = true;
    auto stream = stream_;
    const int generation = generation_;
    stream->async_write(net::buffer(out_.front()), [this, stream, generation](beast::error_code error, std::size_t) {
      if (generation != generation_) return;
      writing_ = false;
      if (error) return Lost(generation, "write: " + error.message());
      out_.pop_front();
      Write();
    });
  }

  void Read(int generation) {
    auto stream = stream_;
    auto in = in_;
    stream->async_read(*in, [this, stream, in, generation](beast::error_code error, std::size_t) {
      if (generation != generation_) return;
      if (error) return Lost(generation, "read: " + error.message());
      const auto data = in->cdata();
      const Bytes message(static_cast<const std::uint8_t*>(data.data()),
                          static_cast<const std::uint8_t*>(data.data()) + data.size());
      in->consume(in->size());
      Handle(message);
      if (ended_ || generation != generation_) return;
      if (StallDue()) return Stall(generation);
      Read(generation);
    });
  }

  void Handle(const Bytes& message) {
    if (message.empty()) return Finish(1, "an empty message");
    const auto kind = static_cast<ServerKind>(message[0]);
    if (auto fault = view_.Apply(message); !fault) return Finish(1, std::string("FAULT ") + fault.message());
    switch (kind) {
      case ServerKind::Hosted: return OnHosted(message);
      case ServerKind::Joined:
        seat_ = message[1];
        token_.emplace();
        std::copy(message.begin() + 2, message.begin() + 34, token_->begin());
        Log("JOINED " + std::to_string(seat_));
        break;
      case ServerKind::Room: OnRoom(message); break;
      case ServerKind::Seat:
        presence_[message[1]] = message[3];
        Log("SEAT " + std::to_string(message[1]) + " " + std::to_string(message[3]));
        MaybeStart();
        break;
      case ServerKind::Turned: OnTurned(message); break;
      case ServerKind::Passed:
        Log("P " + std::to_string(message[1]) + " " + std::to_string(static_cast<std::int8_t>(message[2])));
        break;
      case ServerKind::Turn: Log("TURN " + std::to_string(static_cast<std::int8_t>(message[1]))); break;
      case ServerKind::Refused:
        pickOutstanding_ = false;
        // The answers to a flood are counted, not logged one by one.
        if (++refusals_ <= 20) Log("REFUSED " + std::to_string(message[1]) + " " + std::to_string(message[2]));
        break;
      case ServerKind::Closed: Log("CLOSED " + std::to_string(message[1])); break;
      case ServerKind::TimedOut: return Finish(1, "the clock ran out");
      default: break;
    }
    if (!ended_ && GameOver()) return EndOfGame();
    MaybePick();
  }

  void OnHosted(const Bytes& message) {
    std::copy(message.begin() + 1, message.begin() + 7, code_.begin());
    std::copy(message.begin() + 7, message.begin() + 13, watchCode_.begin());
    token_.emplace();
    std::copy(message.begin() + 13, message.begin() + 45, token_->begin());
    seat_ = 0;
    const std::string part = options_.codeFile + ".part";
    std::ofstream(part) << std::string(code_.begin(), code_.end()) << ' ' << std::string(watchCode_.begin(), watchCode_.end())
                        << '\n';
    std::filesystem::rename(part, options_.codeFile);
    Log("HOSTED");
  }
  void OnRoom(const Bytes& message) {
    // Each seat's presence: after the fixed fields, the seats' records of 7 bytes and a name.
    std::size_t at = 15;
    const int seats = message.at(14);
    for (int seat = 0; seat < seats; ++seat) {
      presence_[seat] = message.at(at + 1);
      at += 7;
      at += 1 + message.at(at);
    }
    started_ = message.at(6) != 0;
    backoffStep_ = 0;
    pickOutstanding_ = false;
    Log("ROOM " + std::to_string(started_));
    if (!options_.readyFile.empty()) std::ofstream(options_.readyFile) << "in\n";
    MaybeStart();
  }
  void OnTurned(const Bytes& message) {
    if (message[1] == seat_) pickOutstanding_ = false;
    ++flipsSeen_;
    std::ostringstream line;
    line << "T";
    for (int i = 1; i <= 7; ++i) line << ' ' << (i == 6 ? static_cast<int>(static_cast<std::int8_t>(message[i])) : message[i]);
    Log(line.str());
  }

  // Over once a flip or a turn said so, or a snapshot showed the board done.
  bool GameOver() const {
    const GameState& s = view_.GameSeen().state;
    return started_ && s.phase == GamePhase::Over && s.matchedPairs > 0;
  }
  void EndOfGame() {
    const GameState& s = view_.GameSeen().state;
    std::ostringstream board;
    board << "BOARD";
    for (int c = 0; c < s.settings.boardSize; ++c)
      for (int r = 0; r < s.settings.boardSize; ++r) board << ' ' << (view_.KnowsFace(c, r) ? s.cellFace[c][r] : -1);
    for (int p = 0; p < s.settings.playerCount; ++p) board << " p" << s.players[p].pairs;
    Log(board.str());
    // The last message is in; a moment for the server to see the close before the next screen's.
    timer_.expires_after(std::chrono::milliseconds(300));
    timer_.async_wait([this](beast::error_code) { Finish(0, "the game is over"); });
    ended_ = true;  // no more picks or reconnections
  }

  void MaybeStart() {
    if (options_.role != "host" || startSent_ || started_) return;
    for (int seat = 1; seat <= options_.guests; ++seat)
      if (presence_[seat] != static_cast<int>(rooms::Presence::Present)) return;
    if (!options_.startWhen.empty() && !std::filesystem::exists(options_.startWhen)) {
      timer_.expires_after(std::chrono::milliseconds(100));
      timer_.async_wait([this](beast::error_code error) {
        if (!error) MaybeStart();
      });
      return;
    }
    startSent_ = true;
    started_ = true;
    Log("START");
    Send({static_cast<std::uint8_t>(rooms::ClientKind::Start)});
  }

  // On this screen's turn, after a moment's thought: a pair it remembers, else a tile it has
  // not seen, else any tile face down.
  void MaybePick() {
    if (options_.role == "watch" || pickOutstanding_ || thinking_ || ended_) return;
    const GameState& s = view_.GameSeen().state;
    if (!started_ || s.phase == GamePhase::Over || s.currentPlayer != seat_) return;
    thinking_ = true;
    thinkTimer_.expires_after(std::chrono::milliseconds(options_.thinkMs));
    thinkTimer_.async_wait([this](beast::error_code error) {
      thinking_ = false;
      if (error || ended_ || flooding_) return;
      const GameState& s = view_.GameSeen().state;
      if (s.phase == GamePhase::Over || s.currentPlayer != seat_ || pickOutstanding_) return;
      const auto [column, row] = Choose();
      if (column < 0) return;
      pickOutstanding_ = true;
      Log("SENT " + std::to_string(seat_) + " " + std::to_string(column) + " " + std::to_string(row));
      Send({static_cast<std::uint8_t>(rooms::ClientKind::Pick), static_cast<std::uint8_t>(seat_),
            static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
    });
  }
  std::pair<int, int> Choose() const {
    const GameState& s = view_.GameSeen().state;
    const int side = s.settings.boardSize;
    auto faceDown = [&](int c, int r) {
      return s.cellState[c][r] == CellState::HiddenUnseen || s.cellState[c][r] == CellState::HiddenSeen;
    };
    std::vector<std::pair<int, int>> known, unknown;
    for (int c = 0; c < side; ++c)
      for (int r = 0; r < side; ++r) {
        if (!faceDown(c, r) && !(s.firstPickPending && s.cellState[c][r] == CellState::OpenNew)) continue;
        (view_.KnowsFace(c, r) ? known : unknown).push_back({c, r});
      }
    if (!s.firstPickPending) {
      const FaceId first = s.cellFace[s.firstPickColumn][s.firstPickRow];
      for (auto [c, r] : known)
        if (faceDown(c, r) && s.cellFace[c][r] == first) return {c, r};
      for (auto [c, r] : unknown)
        if (faceDown(c, r)) return {c, r};
      for (auto [c, r] : known)
        if (faceDown(c, r)) return {c, r};
      return {-1, -1};
    }
    // A tile still up from a miss turns down with the next pick: it may be picked in a pair
    // only as the second tile, so the first comes from the tiles face down now.
    for (auto [c, r] : known)
      for (auto [c2, r2] : known)
        if ((c != c2 || r != r2) && faceDown(c, r) && s.cellFace[c][r] == s.cellFace[c2][r2]) return {c, r};
    for (auto [c, r] : unknown)
      if (faceDown(c, r)) return {c, r};
    for (auto [c, r] : known)
      if (faceDown(c, r)) return {c, r};
    return {-1, -1};
  }

  // A screen that stops reading: after the given number of flips, not on its own turn, it reads
  // nothing for the stall's seconds and sends the server frames it must refuse (another seat's
  // pick) as fast as the connection takes them, as a frozen page whose timer keeps firing would.
  bool StallDue() const {
    return options_.stallAfter >= 0 && !stalled_ && flipsSeen_ >= options_.stallAfter &&
           view_.GameSeen().state.currentPlayer != seat_ && !pickOutstanding_;
  }
  void Stall(int generation) {
    stalled_ = flooding_ = true;
    stallEnds_ = NowMs() + options_.stallSeconds * 1000LL;
    // A frozen page sends no pings either; and a ping of ours would need the server's pong,
    // which waits behind what the server cannot send us: the server would stop reading us.
    websocket::stream_base::timeout none{};
    none.handshake_timeout = websocket::stream_base::none();
    none.idle_timeout = websocket::stream_base::none();
    none.keep_alive_pings = false;
    stream_->set_option(none);
    Log("STALL");
    Flood(generation, 0);
  }
  void Flood(int generation, long long frames) {
    if (NowMs() >= stallEnds_) {
      flooding_ = false;
      Log("FLOODED " + std::to_string(frames));  // the server took it all and kept the connection
      return Read(generation);
    }
    static const Bytes refused = {static_cast<std::uint8_t>(rooms::ClientKind::Pick), static_cast<std::uint8_t>(seat_ == 0 ? 1 : 0), 0, 0};
    auto stream = stream_;
    stream->async_write(net::buffer(refused), [this, stream, generation, frames](beast::error_code error, std::size_t) {
      if (generation != generation_) return;
      if (!error) return Flood(generation, frames + 1);
      // The server let this connection go: come back by Rejoin once the stall is over.
      Log("CUT " + std::to_string(frames) + " " + error.message());
      ++generation_;
      beast::error_code ignored;
      beast::get_lowest_layer(*stream_).socket().close(ignored);
      flooding_ = false;
      timer_.expires_at(std::chrono::steady_clock::time_point(std::chrono::milliseconds(stallEnds_)));
      timer_.async_wait([this](beast::error_code e) {
        if (!e) Connect();
      });
    });
  }

  net::io_context& io_;
  Options options_;
  std::ofstream log_;
  net::steady_timer timer_, thinkTimer_, giveUp_;
  std::shared_ptr<Stream> stream_;
  std::shared_ptr<beast::flat_buffer> in_;
  std::deque<Bytes> out_;
  bool writing_ = false;
  int generation_ = 0;
  int backoffStep_ = 0;
  rooms::RoomCode code_{}, watchCode_{};
  std::optional<rooms::Token> token_;
  int seat_ = -1;
  std::map<int, int> presence_;
  bool started_ = false, startSent_ = false, pickOutstanding_ = false, thinking_ = false;
  bool stalled_ = false, flooding_ = false;
  long long stallEnds_ = 0;
  int flipsSeen_ = 0;
  long long refusals_ = 0;
  server_test::ScreenView view_;
  int exitCode_ = -1;
  bool ended_ = false;
};

// A log's lines of one kind, split into fields (the kind and the time first).
std::vector<std::vector<std::string>> Lines(const std::string& path) {
  std::vector<std::vector<std::string>> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (fields.size() >= 2) lines.push_back(fields);
  }
  return lines;
}
std::string Event(const std::vector<std::string>& fields) {
  std::string event = fields[0];
  for (std::size_t i = 2; i < fields.size(); ++i) event += ' ' + fields[i];
  return event;
}

// Every screen's flips and passes, cut where it came back (a Room after the first), each part
// a run of the reference's in order, the last ending where the reference ends, the board at
// the end the same: no flip lost, doubled or out of order.
int Compare(const std::string& reference, const std::vector<std::string>& screens) {
  std::vector<std::string> ref;
  std::string refBoard;
  for (const auto& f : Lines(reference)) {
    if (f[0] == "T" || f[0] == "P") ref.push_back(Event(f));
    if (f[0] == "BOARD") refBoard = Event(f);
  }
  int faults = 0;
  if (ref.empty() || refBoard.empty()) {
    std::printf("%s: the reference saw no whole game\n", reference.c_str());
    return 1;
  }
  for (const std::string& screen : screens) {
    std::vector<std::vector<std::string>> parts;
    std::string board;
    int rooms = 0;
    for (const auto& f : Lines(screen)) {
      if (f[0] == "ROOM" && ++rooms > 1) parts.emplace_back();
      if (f[0] == "T" || f[0] == "P") {
        if (parts.empty()) parts.emplace_back();
        parts.back().push_back(Event(f));
      }
      if (f[0] == "BOARD") board = Event(f);
    }
    std::size_t at = 0;
    std::string fault;
    for (std::size_t p = 0; p < parts.size() && fault.empty(); ++p) {
      const auto& part = parts[p];
      std::size_t start = at;
      if (p == parts.size() - 1) {
        if (part.size() > ref.size() - at) fault = "more flips than the server made";
        start = ref.size() - std::min(part.size(), ref.size() - at);
      } else {
        while (start + part.size() <= ref.size() && !std::equal(part.begin(), part.end(), ref.begin() + start)) ++start;
      }
      if (fault.empty() && (p == 0 && rooms <= 1 ? start != 0 : false)) fault = "the first flips missing";
      if (fault.empty() && (start + part.size() > ref.size() || !std::equal(part.begin(), part.end(), ref.begin() + start)))
        fault = "flips lost, doubled or out of order in part " + std::to_string(p + 1);
      at = start + part.size();
    }
    if (fault.empty() && parts.empty()) fault = "no flips";
    if (fault.empty() && board != refBoard) fault = "a different board at the end";
    const std::size_t seen = [&] {
      std::size_t n = 0;
      for (const auto& part : parts) n += part.size();
      return n;
    }();
    std::printf("%s: %zu of %zu flips and passes in %zu part(s)%s%s\n", screen.c_str(), seen, ref.size(), parts.size(),
                fault.empty() ? ", in the server's order" : ": ", fault.c_str());
    faults += !fault.empty();
  }
  return faults == 0 ? 0 : 1;
}

// How long the flips picked between FROM and TO took from the picker's send to each of the
// screens given: the count, the median and the largest, in ms.
int Latency(long long from, long long to, const std::vector<std::string>& screens) {
  std::vector<std::pair<long long, std::string>> sent;  // time, "seat col row"
  std::vector<std::vector<std::vector<std::string>>> logs;
  for (const std::string& screen : screens) logs.push_back(Lines(screen));
  for (const auto& log : logs)
    for (const auto& f : log)
      if (f[0] == "SENT" && f.size() == 5) sent.push_back({std::stoll(f[1]), f[2] + ' ' + f[3] + ' ' + f[4]});
  std::sort(sent.begin(), sent.end());
  std::vector<long long> delays;
  for (const auto& log : logs)
    for (const auto& f : log) {
      if (f[0] != "T") continue;
      const long long at = std::stoll(f[1]);
      const std::string cell = f[2] + ' ' + f[3] + ' ' + f[4];
      long long pickedAt = -1;
      for (const auto& [t, c] : sent)
        if (t <= at && c == cell) pickedAt = t;
      if (pickedAt >= from && pickedAt <= to) delays.push_back(at - pickedAt);
    }
  std::sort(delays.begin(), delays.end());
  if (delays.empty()) {
    std::printf("0 0 0\n");
    return 0;
  }
  std::printf("%zu %lld %lld\n", delays.size(), delays[delays.size() / 2], delays.back());
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: room_client host|guest|watch --server ADDRESS:PORT --log FILE --code-file FILE [options]\n"
               "       room_client compare REFERENCE SCREEN...\n"
               "       room_client latency FROM TO SCREEN...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::vector<std::string> rest(argv + 2, argv + argc);
  if (command == "now") return std::printf("%lld\n", NowMs()) < 0;
  if (command == "compare") return rest.size() >= 2 ? Compare(rest[0], {rest.begin() + 1, rest.end()}) : Usage();
  if (command == "latency")
    return rest.size() >= 3 ? Latency(std::stoll(rest[0]), std::stoll(rest[1]), {rest.begin() + 2, rest.end()}) : Usage();
  if (command != "host" && command != "guest" && command != "watch") return Usage();
  Options options;
  options.role = command;
  for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
    const std::string& key = rest[i];
    const std::string& value = rest[i + 1];
    if (key == "--server") {
      const auto colon = value.rfind(':');
      if (colon == std::string::npos) return Usage();
      options.address = value.substr(0, colon);
      options.port = value.substr(colon + 1);
    } else if (key == "--log") options.log = value;
    else if (key == "--code-file") options.codeFile = value;
    else if (key == "--start-when") options.startWhen = value;
    else if (key == "--ready-file") options.readyFile = value;
    else if (key == "--name") options.name = value;
    else if (key == "--guests") options.guests = std::stoi(value);
    else if (key == "--board") options.board = std::stoi(value);
    else if (key == "--stall-after") options.stallAfter = std::stoi(value);
    else if (key == "--stall-seconds") options.stallSeconds = std::stoi(value);
    else if (key == "--receive-buffer") options.receiveBuffer = std::stoi(value);
    else if (key == "--ping-seconds") options.pingSeconds = std::stoi(value);
    else if (key == "--give-up") options.giveUpSeconds = std::stoi(value);
    else return Usage();
  }
  if (rest.size() % 2 != 0 || options.address.empty() || options.log.empty() || options.codeFile.empty()) return Usage();
  net::io_context io;
  Client client(io, options);
  return client.Run();
}
