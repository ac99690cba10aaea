/*
 * Runs WebSocket connections by posting each request from the program to a network thread, which
 * alone touches the sessions, and passing results back through an inbox under a mutex. An id
 * enters the live set in Open, before its session exists, and Report drops news for ids no longer
 * there, so Close silences a connection at once while its socket is still being shut. A session
 * resolves, connects, shakes hands, then keeps one read pending and writes its queued frames one
 * at a time.
 */
#include <utility>  // before Asio: Boost 1.74 needs it under C++20

#include "backend/websocket/connections.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace backend::websocket {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace ws = beast::websocket;
using tcp = net::ip::tcp;
using Bytes = std::vector<std::uint8_t>;

// Set once before the connect, so the TCP connect and the WebSocket handshake share these ten
// seconds; resolving the name is not covered.
constexpr auto HandshakeAtMost = std::chrono::seconds(10);

}  // namespace

struct Connections::Inside {
  // One connection, handled on the network thread only.
  struct Session : std::enable_shared_from_this<Session> {
    Session(Inside& inside, ConnectionId id, net::io_context& io)
        : inside(inside), id(id), resolver(io), stream(io) {}
    Inside& inside;
    ConnectionId id;
    tcp::resolver resolver;
    ws::stream<beast::tcp_stream> stream;
    beast::flat_buffer in;
    // The front frame is the one being written and must stay until its write completes; push_back
    // on a deque leaves it in place.
    std::deque<Bytes> out;
    // ended is set by End or Drop, whichever comes first, and turns the later one into a no-op.
    bool open = false, ended = false;

    void Start(const std::string& host, const std::string& port, const std::string& path) {
      // Each handler holds self, so the session outlives its removal from the sessions map until
      // its last pending operation has finished.
      resolver.async_resolve(host, port, [self = shared_from_this(), host, path](
                                             beast::error_code error, tcp::resolver::results_type found) {
        if (error) return self->End(true);
        beast::get_lowest_layer(self->stream).expires_after(HandshakeAtMost);
        beast::get_lowest_layer(self->stream).async_connect(
            found, [self, host, path](beast::error_code error, const tcp::endpoint&) {
              if (error) return self->End(true);
              beast::get_lowest_layer(self->stream).socket().set_option(tcp::no_delay(true));
              self->stream.async_handshake(host, path, [self](beast::error_code error) { self->Opened(error); });
            });
      });
    }
    void Opened(beast::error_code error) {
      if (error || ended) return End(true);
      // Lifts the handshake's deadline, which would otherwise cut off an idle connection.
      beast::get_lowest_layer(stream).expires_never();
      stream.binary(true);
      open = true;
      // Reported before the first read starts, so the opening precedes any frame in the inbox.
      inside.Report(id, EventType::ConnectionOpened, {}, false);
      Read();
      // Frames sent while the connection was still opening have waited in the queue; one Write
      // starts the chain that empties it.
      if (!out.empty()) Write();
    }
    void Read() {
      stream.async_read(in, [self = shared_from_this()](beast::error_code error, std::size_t) {
        // A completed closing handshake arrives as the error "closed" and counts as a clean end;
        // any other error is a failure.
        if (error) return self->End(error != ws::error::closed);
        const auto data = self->in.cdata();
        const auto* first = static_cast<const std::uint8_t*>(data.data());
        self->inside.Report(self->id, EventType::ConnectionFrame, Bytes(first, first + data.size()), false);
        // Without this the next message would be appended to this one in the buffer.
        self->in.consume(self->in.size());
        self->Read();
      });
    }
    void Queue(Bytes bytes) {
      out.push_back(std::move(bytes));
      // A size of 1 means no write was in flight. With 2 or more, the running write's handler goes
      // on to the next frame, as Beast allows only one write at a time.
      if (open && out.size() == 1) Write();
    }
    void Write() {
      stream.async_write(net::buffer(out.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) return self->End(true);
        self->out.pop_front();
        if (!self->out.empty()) self->Write();
      });
    }
    // The end the other side or the network made: told once, unless the program closed it.
    void End(bool failed) {
      // A broken network can fail the pending read and write alike; only the first failure is
      // reported.
      if (ended) return;
      ended = true;
      inside.Forget(id, true, EventType::ConnectionClosed, failed);
      beast::error_code ignored;
      beast::get_lowest_layer(stream).socket().close(ignored);
    }
    // The program's own close: nothing more is told.
    void Drop() {
      if (ended) return;
      ended = true;
      if (open) {
        stream.async_close(ws::close_code::normal, [self = shared_from_this()](beast::error_code) {
          beast::error_code ignored;
          beast::get_lowest_layer(self->stream).socket().close(ignored);
        });
      } else {
        // Cancelling and closing make the pending steps finish with errors, and their calls to End
        // return at once because ended is set.
        resolver.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(stream).socket().close(ignored);
      }
    }
  };

  net::io_context io;
  // Keeps io.run() from returning when no connection has anything pending.
  std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
  std::thread thread;
  std::map<ConnectionId, std::shared_ptr<Session>> sessions;  // the network thread's

  mutable std::mutex mutex;  // guards what follows
  std::condition_variable arrived;
  std::deque<Event> inbox;
  std::set<ConnectionId> live;
  std::string host, port;
  ConnectionId lastId = 0;

  void EnsureRunning() {
    if (thread.joinable()) return;
    work.emplace(io.get_executor());
    thread = std::thread([this] { io.run(); });
  }
  void Report(ConnectionId id, EventType type, Bytes frame, bool failed) {
    std::lock_guard lock(mutex);
    if (!live.count(id)) return;  // closed by the program meanwhile
    Event event;
    event.type = type;
    event.connection = id;
    event.frame = std::move(frame);
    event.failed = failed;
    inbox.push_back(std::move(event));
    arrived.notify_all();
  }
  // Off the live list; with a last event when the end was not the program's.
  void Forget(ConnectionId id, bool tell, EventType type, bool failed) {
    // Must come before the erase, since Report ignores ids that are not live. It takes the mutex
    // itself, so the mutex cannot be held here.
    if (tell) Report(id, type, {}, failed);
    {
      std::lock_guard lock(mutex);
      live.erase(id);
    }
    sessions.erase(id);
  }
};

Connections::Connections() : inside_(std::make_unique<Inside>()) {}

Connections::~Connections() {
  Reset();
  if (inside_->thread.joinable()) {
    inside_->work.reset();
    inside_->io.stop();
    inside_->thread.join();
  }
}

void Connections::SetServer(const std::string& hostAndPort) {
  std::lock_guard lock(inside_->mutex);
  // "room:9000" gives host "room" and port "9000"; plain "room" gets port "80".
  const std::size_t colon = hostAndPort.rfind(':');
  inside_->host = colon == std::string::npos ? hostAndPort : hostAndPort.substr(0, colon);
  inside_->port = colon == std::string::npos ? "80" : hostAndPort.substr(colon + 1);
}

ConnectionId Connections::Open(const std::string& path) {
  Inside& in = *inside_;
  std::string host, port;
  ConnectionId id = 0;
  {
    std::lock_guard lock(in.mutex);
    if (in.host.empty()) return 0;
    host = in.host;
    port = in.port;
    // Ids start at 1, leaving 0 for failure, and Reset does not restart them.
    id = ++in.lastId;
    in.live.insert(id);
  }
  in.EnsureRunning();
  net::post(in.io, [&in, id, host, port, path] {
    auto session = std::make_shared<Inside::Session>(in, id, in.io);
    in.sessions[id] = session;
    session->Start(host, port, path);
  });
  return id;
}

bool Connections::Send(ConnectionId connection, const std::uint8_t* bytes, std::size_t count) {
  Inside& in = *inside_;
  {
    std::lock_guard lock(in.mutex);
    if (!in.live.count(connection)) return false;
  }
  // The bytes are copied because the write happens later on the other thread. True means queued,
  // not delivered.
  net::post(in.io, [&in, connection, frame = Bytes(bytes, bytes + count)]() mutable {
    auto it = in.sessions.find(connection);
    if (it != in.sessions.end() && !it->second->ended) it->second->Queue(std::move(frame));
  });
  return true;
}

void Connections::Close(ConnectionId connection) {
  Inside& in = *inside_;
  {
    std::lock_guard lock(in.mutex);
    // Leaving the live set and clearing the inbox under one lock lets no report slip in between.
    if (!in.live.erase(connection)) return;
    // What it had already reported and nobody took goes with it.
    std::erase_if(in.inbox, [connection](const Event& e) { return e.connection == connection; });
  }
  net::post(in.io, [&in, connection] {
    auto it = in.sessions.find(connection);
    if (it == in.sessions.end()) return;
    auto session = it->second;
    in.sessions.erase(it);
    session->Drop();
  });
}

void Connections::Break() {
  Inside& in = *inside_;
  if (!in.thread.joinable()) return;
  net::post(in.io, [&in] {
    // Iterates over a copy because End erases from the sessions map.
    for (auto& [id, session] : std::map<ConnectionId, std::shared_ptr<Inside::Session>>(in.sessions)) {
      beast::error_code ignored;
      beast::get_lowest_layer(session->stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
      session->End(true);
    }
  });
}

bool Connections::Take(Event& out) {
  std::lock_guard lock(inside_->mutex);
  if (inside_->inbox.empty()) return false;
  out = std::move(inside_->inbox.front());
  inside_->inbox.pop_front();
  return true;
}

bool Connections::Await(int ms) {
  std::unique_lock lock(inside_->mutex);
  // Checked before sleeping and after every wake, so an event already waiting returns at once.
  auto ready = [this] { return !inside_->inbox.empty(); };
  if (ms < 0) {
    inside_->arrived.wait(lock, ready);
    return true;
  }
  return inside_->arrived.wait_for(lock, std::chrono::milliseconds(ms), ready);
}

bool Connections::AnyLive() const {
  std::lock_guard lock(inside_->mutex);
  // A closed connection's last event still counts until it is taken.
  return !inside_->live.empty() || !inside_->inbox.empty();
}

void Connections::Reset() {
  std::set<ConnectionId> open;
  {
    std::lock_guard lock(inside_->mutex);
    // Copied because Close takes the same mutex and changes the live set.
    open = inside_->live;
    inside_->host.clear();
    inside_->port.clear();
  }
  for (ConnectionId id : open) Close(id);
  std::lock_guard lock(inside_->mutex);
  inside_->inbox.clear();
}

}  // namespace backend::websocket
