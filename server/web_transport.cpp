#include "server/web_transport.h"

// Boost 1.74's Asio uses std::exchange without including <utility> under C++20.
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <deque>
#include <map>

#include "server/static_files.h"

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

}  // namespace

struct WebTransport::Inside {
  struct Socket;
  net::io_context io{1};
  tcp::acceptor acceptor{io};
  net::steady_timer timer{io};
  WebOptions options;
  RoomServer& rooms;
  std::map<ConnectionId, std::shared_ptr<Socket>> sockets;
  ConnectionId nextId = 1;
  net::signal_set signals{io};
  net::steady_timer finishBy{io};
  bool finishing = false, finished = false;

  Inside(const WebOptions& o, RoomServer& r) : options(o), rooms(r) {
    const tcp::endpoint endpoint(net::ip::make_address(options.address), options.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(net::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    if (options.origins.empty()) {
      const std::string port = std::to_string(acceptor.local_endpoint().port());
      options.origins = {"http://" + options.address + ":" + port, "http://localhost:" + port};
    }
  }

  // One WebSocket connection: frames in to the rooms, the outbox's messages out in order.
  struct Socket : std::enable_shared_from_this<Socket> {
    Inside& server;
    ConnectionId id;
    std::string address;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer in;
    std::deque<Bytes> out;
    bool closeAfter = false, writing = false, gone = false, accepted = false;
    websocket::close_code closeCode = websocket::close_code::normal;

    Socket(Inside& s, ConnectionId i, std::string a, tcp::socket&& socket)
        : server(s), id(i), address(std::move(a)), ws(std::move(socket)) {}

    void Accept(http::request<http::string_body> request) {
      ws.binary(true);
      ws.read_message_max(MaxClientMessageBytes);  // a longer frame fails the read: the connection closes
      // A network that drops says nothing. The kernel asks the other end after 10 quiet seconds
      // and gives up after two more tries 5 s apart, or when what was sent stays unanswered for
      // 20 s; the read fails then, so the seat's hold starts. The kernel does it, not pings of
      // our own, so rooms where nobody moves never wake the server.
      KeepAsking(beast::get_lowest_layer(ws).socket());
      // A tile turned goes out at once: Nagle's wait for the answer to the frame before (up to
      // the other end's delayed acknowledgement, 40 ms) would hold a second message back.
      beast::error_code ignored;
      beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
      websocket::stream_base::timeout timeout{};
      timeout.handshake_timeout = std::chrono::seconds(30);
      timeout.idle_timeout = websocket::stream_base::none();
      timeout.keep_alive_pings = false;
      ws.set_option(timeout);
      ws.async_accept(request, [self = shared_from_this()](beast::error_code error) {
        if (error) return self->Gone();
        self->accepted = true;
        self->Read();
      });
    }
    void Read() {
      ws.async_read(in, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) return self->Gone();
        const auto data = self->in.cdata();
        const std::span<const std::uint8_t> frame(static_cast<const std::uint8_t*>(data.data()), data.size());
        self->server.rooms.Receive(self->id, self->address, frame, Now());
        self->in.consume(self->in.size());
        self->server.Flush();
        if (!self->gone) self->Read();
      });
    }
    void Send(Bytes bytes, bool close) {
      if (!bytes.empty()) out.push_back(std::move(bytes));
      closeAfter |= close;
      Write();
    }
    void Write() {
      if (writing || gone) return;
      if (out.empty()) {
        if (closeAfter) {
          writing = true;
          ws.async_close(closeCode, [self = shared_from_this()](beast::error_code) { self->Forget(); });
        }
        return;
      }
      writing = true;
      ws.async_write(net::buffer(out.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
        self->writing = false;
        if (error) return self->Gone();
        self->out.pop_front();
        self->Write();
      });
    }
    // The connection failed or the peer left: the rooms hear of it once.
    void Gone() {
      if (gone) return;
      server.rooms.Closed(id, Now());
      Forget();
      server.Flush();
    }
    void Forget() {
      gone = true;
      beast::error_code ignored;
      beast::get_lowest_layer(ws).socket().close(ignored);
      server.sockets.erase(id);
      if (server.finishing && server.sockets.empty()) server.Finished();
    }
  };

  // One HTTP connection: files, or the upgrade to a room's WebSocket.
  struct Http : std::enable_shared_from_this<Http> {
    Inside& server;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;

    Http(Inside& s, tcp::socket&& socket) : server(s), stream(std::move(socket)) {}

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
        const ConnectionId id = server.nextId++;
        beast::error_code error;
        const auto peer = stream.socket().remote_endpoint(error);
        auto socket = std::make_shared<Socket>(server, id, error ? std::string() : peer.address().to_string(),
                                               stream.release_socket());
        server.sockets[id] = socket;
        return socket->Accept(std::move(request));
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
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
      if (error == net::error::operation_aborted) return;
      if (!error) std::make_shared<Http>(*this, std::move(socket))->Read();
      Accept();
    });
  }

  void Finish() {
    if (finishing) return;
    finishing = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    signals.cancel(ignored);
    for (const auto& [id, socket] : std::map(sockets)) {
      if (!socket->accepted) {
        socket->Forget();  // still in its handshake: nothing to close but the socket
        continue;
      }
      socket->closeCode = websocket::close_code::going_away;
      socket->Send({}, true);
    }
    if (sockets.empty()) return Finished();
    finishBy.expires_after(std::chrono::seconds(5));
    finishBy.async_wait([this](beast::error_code error) {
      if (!error) Finished();
    });
  }
  // Every room written as it stands, so each hold resumes with the time it has left now.
  void Finished() {
    if (std::exchange(finished, true)) return;  // the last close and the deadline may both come
    finishBy.cancel();
    rooms.KeepAll(Now());
    io.stop();
  }

  // Hands each outgoing message to its connection, then sets the timer for what falls due next.
  void Flush() {
    for (Outgoing& o : rooms.TakeOutbox()) {
      const auto found = sockets.find(o.to);
      if (found != sockets.end()) found->second->Send(std::move(o.bytes), o.close);
    }
    const std::optional<Millis> due = rooms.NextDue();
    timer.cancel();
    if (!due) return;
    timer.expires_after(std::chrono::milliseconds(std::max<Millis>(*due - Now(), 0)));
    timer.async_wait([this](beast::error_code error) {
      if (error) return;
      rooms.Tick(Now());
      Flush();
    });
  }
};

WebTransport::WebTransport(const WebOptions& options, RoomServer& rooms)
    : inside_(std::make_unique<Inside>(options, rooms)) {}
WebTransport::~WebTransport() = default;

unsigned short WebTransport::Port() const { return inside_->acceptor.local_endpoint().port(); }

void WebTransport::Run() {
  if (inside_->options.finishOnSignals) {
    inside_->signals.add(SIGTERM);
    inside_->signals.add(SIGINT);
    inside_->signals.async_wait([this](beast::error_code error, int) {
      if (!error) inside_->Finish();
    });
  }
  inside_->Accept();
  // Rooms resumed from the store may have something due before any connection comes.
  net::post(inside_->io, [this] { inside_->Flush(); });
  inside_->io.run();
}

void WebTransport::Stop() { net::post(inside_->io, [this] { inside_->io.stop(); }); }

void WebTransport::Finish() { net::post(inside_->io, [this] { inside_->Finish(); }); }

}  // namespace rooms
