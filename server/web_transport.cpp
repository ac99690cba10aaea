#include "server/web_transport.h"

// Boost 1.74's Asio uses std::exchange without including <utility> under C++20.
#include <utility>

#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "server/static_files.h"
#include "server/store_writer.h"
#include "server/websocket_frames.h"

namespace rooms {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

Millis Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr std::size_t MaxRequestBytes = 8 * 1024;

// What may wait for a connection that does not take its messages. A whole game is a few
// kilobytes to a screen, and the kernel's send buffer holds that before anything waits here,
// so a connection this far behind has stopped reading (or floods us with frames whose answers
// it never reads): it is let go, its seat is held, and its player comes back by Rejoin. Each
// message counts its bytes and what keeping it costs, so many small ones are bounded as surely
// as a few large.
constexpr std::size_t MaxQueuedBytes = 64 * 1024;
constexpr std::size_t QueuedMessageCost = 64;
constexpr int SendBufferBytes = 32 * 1024;

void KeepAsking(tcp::socket& socket) {
  using Idle = net::detail::socket_option::integer<IPPROTO_TCP, TCP_KEEPIDLE>;
  using Interval = net::detail::socket_option::integer<IPPROTO_TCP, TCP_KEEPINTVL>;
  using Tries = net::detail::socket_option::integer<IPPROTO_TCP, TCP_KEEPCNT>;
  using Unanswered = net::detail::socket_option::integer<IPPROTO_TCP, TCP_USER_TIMEOUT>;
  beast::error_code ignored;  // a socket without them is still served
  socket.set_option(net::socket_base::keep_alive(true), ignored);
  socket.set_option(Idle(10), ignored);
  socket.set_option(Interval(5), ignored);
  socket.set_option(Tries(2), ignored);
  socket.set_option(Unanswered(20'000), ignored);
}

bool OutOfResources(const beast::error_code& error) {
  if (error.category() != boost::system::system_category()) return false;
  return error.value() == EMFILE || error.value() == ENFILE || error.value() == ENOBUFS || error.value() == ENOMEM;
}

// As many threads as processors this process may run on (taskset and cgroups given their due).
std::size_t ProcessorsToRunOn() {
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return std::max(1, CPU_COUNT(&cpus));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

// The connections are shared out among lanes, an event loop and a thread each, so the sockets'
// system calls (most of the work: a pick is one frame read and one written to each screen) run
// on every processor. The rooms are one: a lane holds their lock only to hand them a frame and
// to file what they answer under the lanes of its connections; each lane sends its own.
struct WebTransport::Inside {
  struct Socket;
  struct Lane {
    std::size_t index;
    net::io_context io{1};
    std::map<ConnectionId, std::shared_ptr<Socket>> sockets;  // this lane's thread only
    ConnectionId nextSerial = 0;                              // likewise
    std::mutex lock;                  // for what follows: any lane hands messages over
    Outbox pending, sending;          // the second only while this lane's thread sends
    bool sendPosted = false;

    explicit Lane(std::size_t i) : index(i) {}
  };

  WebOptions options;
  RoomServer& rooms;
  std::mutex roomsLock;  // the rooms, the timer and timerDue
  std::vector<std::unique_ptr<Lane>> lanes;
  // On the first lane; declared after the lanes, so they go before its event loop.
  tcp::acceptor acceptor;
  net::steady_timer timer;
  std::optional<Millis> timerDue;  // what the timer waits for
  net::steady_timer acceptPause;
  std::size_t nextLane = 0;  // the first lane's thread only
  std::vector<std::thread> threads;
  net::signal_set signals;   // on the first lane
  net::steady_timer finishBy;  // likewise
  std::atomic<bool> finishing{false};
  std::atomic<bool> finished{false};
  std::atomic<std::size_t> openSockets{0};  // room connections past their handshake, every lane's
  // In front of the rooms' store, when they have one: declared after the lanes, so it is gone
  // (its last outboxes handed to them) before they go.
  std::unique_ptr<StoreWriter> writer;

  static std::vector<std::unique_ptr<Lane>> MakeLanes(std::size_t count) {
    std::vector<std::unique_ptr<Lane>> made;
    for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i) made.push_back(std::make_unique<Lane>(i));
    return made;
  }

  Inside(const WebOptions& o, RoomServer& r)
      : options(o), rooms(r), lanes(MakeLanes(o.threads ? o.threads : ProcessorsToRunOn())),
        acceptor(lanes[0]->io), timer(lanes[0]->io), acceptPause(lanes[0]->io), signals(lanes[0]->io),
        finishBy(lanes[0]->io) {
    const tcp::endpoint endpoint(net::ip::make_address(options.address), options.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(net::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    if (options.origins.empty()) {
      const std::string port = std::to_string(acceptor.local_endpoint().port());
      options.origins = {"http://" + options.address + ":" + port, "http://localhost:" + port};
    }
    if (RoomStore* store = rooms.Store()) {
      writer = std::make_unique<StoreWriter>(*store, [this](Outbox& outbox) { Hand(outbox); });
      rooms.WriteTo(*writer);
    }
  }
  ~Inside() {
    if (writer) rooms.WriteTo(writer->Store());
  }

  // One WebSocket connection once its handshake is done: frames in to the rooms, the outbox's
  // messages out in order. Framed here rather than by Beast's stream, whose buffers and state
  // (2.5 KB) would be kept for every connection: what is kept is the bytes of one frame.
  struct Socket : std::enable_shared_from_this<Socket> {
    Inside& server;
    Lane& lane;
    ConnectionId id;
    std::string address;
    tcp::socket socket;
    std::array<std::uint8_t, MaxClientFrameBytes> in;
    std::size_t inBytes = 0;
    ClientMessageAssembly message;
    std::vector<Bytes> out;  // allocates only while it has something
    std::size_t queuedCost = 0;  // out's cost, as MaxQueuedBytes counts it
    FrameHead head;          // of the frame being written
    std::array<std::uint8_t, MaxControlPayload> pong;  // the last ping's payload, to answer
    std::size_t pongBytes = 0;
    std::array<std::uint8_t, 2> closeCode{0x03, 0xE8};  // normal, or the peer's own
    bool pongDue = false, pongWriting = false, closeAfter = false, closing = false, writing = false, gone = false,
         behind = false;

    Socket(Inside& s, Lane& l, ConnectionId i, std::string a, tcp::socket&& from)
        : server(s), lane(l), id(i), address(std::move(a)), socket(std::move(from)) {}

    void Read() {
      socket.async_read_some(net::buffer(in.data() + inBytes, in.size() - inBytes),
                             [self = shared_from_this()](beast::error_code error, std::size_t n) {
                               if (error) return self->closing ? self->Forget() : self->Gone();
                               self->inBytes += n;
                               self->TakeFrames();
                             });
    }
    // Every whole frame read so far, then what is left of the next moved to the front.
    void TakeFrames() {
      std::size_t used = 0;
      while (!gone) {
        const ClientFrame frame = ReadClientFrame(std::span<const std::uint8_t>(in.data() + used, inBytes - used));
        if (frame.status == ClientFrame::Status::Incomplete) break;
        if (frame.status == ClientFrame::Status::Malformed) return Gone();
        used += frame.length;
        if (!closing && !Take(frame)) return;
      }
      if (gone) return;
      std::copy(in.begin() + static_cast<std::ptrdiff_t>(used), in.begin() + static_cast<std::ptrdiff_t>(inBytes), in.begin());
      inBytes -= used;
      Read();
    }
    // One frame: whether to go on reading.
    bool Take(const ClientFrame& frame) {
      switch (frame.opcode) {
        case Opcode::Ping:
          if (pongWriting) return true;  // the answer to the one before is on its way
          pongBytes = UnmaskedControlPayload(frame, pong);
          pongDue = true;
          Write();
          return true;
        case Opcode::Pong: return true;
        case Opcode::Close: return Ended(frame);
        default: break;
      }
      switch (message.Add(frame)) {
        case ClientMessageAssembly::Result::Pending: return true;
        case ClientMessageAssembly::Result::Malformed: Gone(); return false;
        case ClientMessageAssembly::Result::Message: break;
      }
      {
        std::unique_lock held(server.roomsLock);
        server.rooms.Receive(id, address, message.Message(), Now());
        server.Flush(held);
      }
      message.Clear();
      return !gone;
    }
    // The peer closes: the rooms hear of it, its close is answered with its own code.
    bool Ended(const ClientFrame& frame) {
      std::array<std::uint8_t, MaxControlPayload> payload;
      if (UnmaskedControlPayload(frame, payload) >= 2) closeCode = {payload[0], payload[1]};
      {
        std::unique_lock held(server.roomsLock);
        server.rooms.Closed(id, Now());
        server.Flush(held);
      }
      Send({}, true);
      return true;
    }
    void Send(Bytes bytes, bool close) {
      if (behind || gone) return;
      if (!bytes.empty()) {
        queuedCost += bytes.size() + QueuedMessageCost;
        if (queuedCost > MaxQueuedBytes) {
          // Not from inside the rooms' outbox being handed out: the rooms hear of it next.
          behind = true;
          net::post(lane.io, [self = shared_from_this()] { self->Gone(); });
          return;
        }
        out.push_back(std::move(bytes));
      }
      closeAfter |= close;
      Write();
    }
    void Write() {
      if (writing || gone || closing) return;
      if (pongDue) {
        pongDue = false;
        pongWriting = true;
        return WriteFrame(Opcode::Pong, std::span<const std::uint8_t>(pong.data(), pongBytes), false);
      }
      if (!out.empty()) return WriteFrame(Opcode::Binary, out.front(), true);
      if (!closeAfter) return;
      // A close of our own says "normal"; an answer to the peer's gives its code back.
      closing = true;
      WriteFrame(Opcode::Close, closeCode, false);
    }
    void WriteFrame(Opcode opcode, std::span<const std::uint8_t> payload, bool queued) {
      writing = true;
      const std::size_t headBytes = ServerFrameHead(opcode, payload.size(), head);
      const std::array<net::const_buffer, 2> frame{net::buffer(head.data(), headBytes),
                                                   net::buffer(payload.data(), payload.size())};
      net::async_write(socket, frame, [self = shared_from_this(), queued](beast::error_code error, std::size_t) {
        self->writing = false;
        if (error) return self->Gone();
        if (self->closing) return self->Linger();
        if (queued) {
          self->queuedCost -= self->out.front().size() + QueuedMessageCost;
          self->out.erase(self->out.begin());
        } else {
          self->pongWriting = false;
        }
        self->Write();
      });
    }
    // After our close frame: nothing more is sent, and what the peer still sends is read and
    // dropped until it closes too (closing at once with its bytes unread would reset the
    // connection, and the peer could lose the frames before ours). The kernel's keepalive ends
    // a peer that never does.
    void Linger() {
      beast::error_code ignored;
      socket.shutdown(tcp::socket::shutdown_send, ignored);
    }
    // The connection failed, or the peer sent what is no frame: the rooms hear of it once.
    void Gone() {
      if (gone) return;
      Forget();
      std::unique_lock held(server.roomsLock);
      server.rooms.Closed(id, Now());
      server.Flush(held);
    }
    void Forget() {
      if (gone) return;
      gone = true;
      beast::error_code ignored;
      socket.close(ignored);
      lane.sockets.erase(id);
      if (--server.openSockets == 0 && server.finishing) net::post(server.lanes[0]->io, [&s = server] { s.Finished(); });
    }
  };

  // One HTTP connection: files, or the upgrade to a room's WebSocket.
  struct Http : std::enable_shared_from_this<Http> {
    Inside& server;
    Lane& lane;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;

    Http(Inside& s, Lane& l, tcp::socket&& socket) : server(s), lane(l), stream(std::move(socket)) {}

    void Read() {
      parser.emplace();
      parser->header_limit(MaxRequestBytes);
      parser->body_limit(0);
      stream.expires_after(std::chrono::seconds(30));
      http::async_read(stream, buffer, *parser, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) return;
        self->Handle(self->parser->release());
      });
    }
    // Beast answers the handshake; the socket then goes on as one of the rooms' connections.
    void Upgrade(http::request<http::string_body> request) {
      auto ws = std::make_shared<websocket::stream<tcp::socket>>(stream.release_socket());
      websocket::stream_base::timeout timeout{};
      timeout.handshake_timeout = std::chrono::seconds(30);
      timeout.idle_timeout = websocket::stream_base::none();
      timeout.keep_alive_pings = false;
      ws->set_option(timeout);
      ws->async_accept(request, [&server = server, &lane = lane, ws](beast::error_code error) {
        if (error) return;
        tcp::socket socket = std::move(ws->next_layer());
        // A network that drops says nothing. The kernel asks the other end after 10 quiet
        // seconds and gives up after two more tries 5 s apart, or when what was sent stays
        // unanswered for 20 s; the read fails then, so the seat's hold starts. The kernel does
        // it, not pings of our own, so rooms where nobody moves never wake the server.
        KeepAsking(socket);
        // A tile turned goes out at once: Nagle's wait for the answer to the frame before (up
        // to the other end's delayed acknowledgement, 40 ms) would hold a second message back.
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        // The kernel's own buffer for what the other end has not taken, kept small (the kernel
        // would grow it to megabytes): a game's messages are a few bytes, so this is many
        // seconds of play, and past it the connection's queue starts to count.
        socket.set_option(net::socket_base::send_buffer_size(SendBufferBytes), ignored);
        const auto peer = socket.remote_endpoint(ignored);
        // The lane is in the number, so whoever has a message for the connection knows where.
        const ConnectionId id = 1 + lane.index + server.lanes.size() * lane.nextSerial++;
        auto connection = std::make_shared<Socket>(server, lane, id, ignored ? std::string() : peer.address().to_string(),
                                                   std::move(socket));
        if (server.finishing) return;  // the server is ending: this one comes back to the next
        lane.sockets[id] = connection;
        ++server.openSockets;
        connection->Read();
      });
    }
    bool OriginAllowed(const http::request<http::string_body>& request) const {
      const auto origin = request.find(http::field::origin);
      // A browser always names the page it comes from; a program that names none is no page.
      if (origin == request.end()) return true;
      for (const std::string& allowed : server.options.origins)
        if (beast::iequals(origin->value(), allowed)) return true;
      return false;
    }
    void Handle(http::request<http::string_body> request) {
      if (websocket::is_upgrade(request)) {
        if (request.target() != "/room") return Respond(request, http::status::not_found, "no such place\n");
        if (!OriginAllowed(request)) return Respond(request, http::status::forbidden, "not from this page\n");
        stream.expires_never();
        return Upgrade(std::move(request));
      }
      if (request.method() != http::verb::get && request.method() != http::verb::head)
        return Respond(request, http::status::method_not_allowed, "GET only\n");
      const auto file = FileForTarget(server.options.root, std::string_view(request.target().data(), request.target().size()));
      if (!file) return Respond(request, http::status::not_found, "not found\n");
      http::file_body::value_type body;
      beast::error_code error;
      body.open(file->c_str(), beast::file_mode::scan, error);
      if (error) return Respond(request, http::status::not_found, "not found\n");
      auto response = std::make_shared<http::response<http::file_body>>(http::status::ok, request.version());
      const std::string_view type = ContentTypeOf(*file);
      response->set(http::field::content_type, beast::string_view(type.data(), type.size()));
      response->set(http::field::cache_control, "no-cache");
      response->keep_alive(request.keep_alive());
      if (request.method() == http::verb::head) {
        response->content_length(body.size());
        auto head = std::make_shared<http::response<http::empty_body>>(http::status::ok, request.version());
        head->base() = response->base();
        return Send(head, request.keep_alive());
      }
      response->body() = std::move(body);
      response->prepare_payload();
      Send(response, request.keep_alive());
    }
    void Respond(const http::request<http::string_body>& request, http::status status, const char* text) {
      auto response = std::make_shared<http::response<http::string_body>>(status, request.version());
      response->set(http::field::content_type, "text/plain");
      response->body() = text;
      response->prepare_payload();
      response->keep_alive(false);
      Send(response, false);
    }
    template <typename Response>
    void Send(std::shared_ptr<Response> response, bool keepAlive) {
      http::async_write(stream, *response, [self = shared_from_this(), response, keepAlive](beast::error_code error, std::size_t) {
        if (error || !keepAlive) {
          beast::error_code ignored;
          self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
          return;
        }
        self->Read();
      });
    }
  };

  void Accept() {
    Lane& lane = *lanes[nextLane];
    acceptor.async_accept(lane.io, [this, &lane](beast::error_code error, tcp::socket socket) {
      if (error == net::error::operation_aborted) return;
      if (!error) {
        nextLane = (nextLane + 1) % lanes.size();
        net::post(lane.io, [this, &lane, socket = std::move(socket)]() mutable {
          std::make_shared<Http>(*this, lane, std::move(socket))->Read();
        });
      }
      // Out of open files, the connection waits in the backlog: trying again at once would
      // only spin, so the server tries again once a connection may have ended.
      if (OutOfResources(error)) {
        acceptPause.expires_after(std::chrono::milliseconds(100));
        return acceptPause.async_wait([this](beast::error_code error) {
          if (!error) Accept();
        });
      }
      Accept();
    });
  }

  // On the first lane: no more connections; every room connection closed with "going away",
  // which a screen tells from a dropped network and comes back from by itself; then, once they
  // have all closed (or 5 s have passed), Finished.
  void Finish() {
    if (finishing.exchange(true)) return;
    beast::error_code ignored;
    acceptor.close(ignored);
    acceptPause.cancel();
    signals.cancel(ignored);
    for (auto& lane : lanes)
      net::post(lane->io, [&lane = *lane] {
        for (const auto& [id, socket] : std::map(lane.sockets)) {
          socket->closeCode = {0x03, 0xE9};
          socket->Send({}, true);
        }
      });
    if (openSockets == 0) return Finished();
    finishBy.expires_after(std::chrono::seconds(5));
    finishBy.async_wait([this](beast::error_code error) {
      if (!error) Finished();
    });
  }
  // Every room written as it stands, so each hold resumes with the time it has left now.
  void Finished() {
    if (finished.exchange(true)) return;  // the last close and the deadline may both come
    finishBy.cancel();
    {
      const std::lock_guard held(roomsLock);
      rooms.KeepAll(Now());
    }
    for (auto& lane : lanes) lane->io.stop();
  }

  // With the rooms' lock held (and let go here): sets the timer for what falls due next, and
  // hands the outbox to the writer, to go out once what the rooms wrote is committed (by this
  // thread, once the lock is let go, or by one already writing), or (when
  // nothing waits for the store) to the lanes at once.
  void Flush(std::unique_lock<std::mutex>& held) {
    Outbox outbox = rooms.TakeOutbox();
    SetTimer();
    if (writer && writer->Hold(outbox)) {
      held.unlock();
      return writer->Commit();
    }
    Waking waking;
    FileUnderLanes(outbox, waking);
    held.unlock();
    Wake(waking);
  }
  // From the thread that committed the outbox's writes.
  void Hand(Outbox& outbox) {
    Waking waking;
    FileUnderLanes(outbox, waking);
    Wake(waking);
  }

  struct Waking {
    Lane* first[8];
    std::size_t count = 0;
    std::vector<Lane*> more;
  };
  // Each outgoing message to its connection's lane, in the rooms' order: under the rooms' lock
  // or by the writer's committing thread, which are never both handing out at once.
  void FileUnderLanes(Outbox& outbox, Waking& waking) {
    for (Outgoing& o : outbox) {
      Lane& lane = *lanes[(o.to - 1) % lanes.size()];
      const std::lock_guard handing(lane.lock);
      lane.pending.push_back(std::move(o));
      if (lane.sendPosted) continue;
      lane.sendPosted = true;
      if (waking.count < std::size(waking.first)) waking.first[waking.count++] = &lane;
      else waking.more.push_back(&lane);
    }
  }
  void Wake(const Waking& waking) {
    for (std::size_t i = 0; i < waking.count; ++i)
      net::post(waking.first[i]->io, [this, lane = waking.first[i]] { SendPending(*lane); });
    for (Lane* lane : waking.more) net::post(lane->io, [this, lane] { SendPending(*lane); });
  }

  // On the lane's thread: what the rooms left for its connections, in order.
  void SendPending(Lane& lane) {
    {
      const std::lock_guard taking(lane.lock);
      lane.sending.swap(lane.pending);
      lane.sendPosted = false;
    }
    for (Outgoing& o : lane.sending) {
      const auto found = lane.sockets.find(o.to);
      if (found != lane.sockets.end()) found->second->Send(std::move(o.bytes), o.close);
    }
    lane.sending.clear();
  }

  void SetTimer() {
    // Set again only when the moment moved: most messages leave the soonest room's as it was.
    const std::optional<Millis> due = rooms.NextDue();
    if (due == timerDue) return;
    timerDue = due;
    timer.cancel();
    if (!due) return;
    timer.expires_after(std::chrono::milliseconds(std::max<Millis>(*due - Now(), 0)));
    timer.async_wait([this](beast::error_code error) {
      if (error) return;
      std::unique_lock held(roomsLock);
      timerDue.reset();
      rooms.Tick(Now());
      Flush(held);
    });
  }
};

WebTransport::WebTransport(const WebOptions& options, RoomServer& rooms)
    : inside_(std::make_unique<Inside>(options, rooms)) {}
WebTransport::~WebTransport() = default;

unsigned short WebTransport::Port() const { return inside_->acceptor.local_endpoint().port(); }

void WebTransport::Run() {
  Inside& inside = *inside_;
  if (inside.options.finishOnSignals) {
    inside.signals.add(SIGTERM);
    inside.signals.add(SIGINT);
    inside.signals.async_wait([&inside](beast::error_code error, int) {
      if (!error) inside.Finish();
    });
  }
  inside.Accept();
  // Rooms resumed from the store may have something due before any connection comes.
  net::post(inside.lanes[0]->io, [&inside] {
    std::unique_lock held(inside.roomsLock);
    inside.Flush(held);
  });
  // Every lane's loop waits for connections even while it has none.
  std::vector<net::executor_work_guard<net::io_context::executor_type>> waiting;
  for (auto& lane : inside.lanes) waiting.push_back(net::make_work_guard(lane->io));
  for (std::size_t i = 1; i < inside.lanes.size(); ++i)
    inside.threads.emplace_back([&lane = *inside.lanes[i]] { lane.io.run(); });
  inside.lanes[0]->io.run();
  for (auto& lane : inside.lanes) lane->io.stop();
  for (std::thread& thread : inside.threads) thread.join();
  inside.threads.clear();
}

void WebTransport::Stop() {
  for (auto& lane : inside_->lanes) lane->io.stop();
}

void WebTransport::Finish() { net::post(inside_->lanes[0]->io, [this] { inside_->Finish(); }); }

}  // namespace rooms
