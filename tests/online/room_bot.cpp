/*
 * Plays a room client over a blocking WebSocket on the loopback address. The constructor connects
 * and starts a reader thread, which decodes frames into a log shared under one mutex and signals a
 * condition variable. The test's thread writes requests directly and waits on that log, moving a
 * cursor forward, so a message that one wait has passed or returned is not offered to the next.
 */
#include <utility>  // before Asio: Boost 1.74 needs it under C++20

#include "online/room_bot.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>

namespace roomstest {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

struct Keep : online::ServerMessageHandler {
  std::optional<ServerMessage> kept;
  void OnHosted(const online::Hosted& m) override { kept = m; }
  void OnJoined(const online::Joined& m) override { kept = m; }
  void OnRoom(const online::RoomView& m) override { kept = m; }
  void OnTurned(const online::Turned& m) override { kept = m; }
  void OnPassed(const online::Passed& m) override { kept = m; }
  void OnSeat(const online::SeatChanged& m) override { kept = m; }
  void OnTurn(const online::TurnMoved& m) override { kept = m; }
  void OnRefused(const online::RefusedRequest& m) override { kept = m; }
  void OnClosed(const online::RoomClosed& m) override { kept = m; }
  void OnTimedOut() override { kept = online::TimedOut{}; }
};

}  // namespace

std::optional<ServerMessage> ReadMessage(std::span<const std::uint8_t> frame) {
  Keep keep;
  if (!online::ReadServerMessage(frame, keep)) return std::nullopt;
  return keep.kept;
}

struct RoomBot::Inside {
  net::io_context io;
  websocket::stream<tcp::socket> ws{io};
  std::thread reader;
  mutable std::mutex mutex;
  std::condition_variable arrived;
  std::vector<ServerMessage> log;
  std::size_t seen = 0;  // the messages Await has passed
  bool ended = false;
};

RoomBot::RoomBot(unsigned short port) : inside_(std::make_unique<Inside>()) {
  beast::error_code error;
  inside_->ws.next_layer().connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), error);
  if (!error) inside_->ws.handshake("127.0.0.1", "/room", error);
  if (error) return;
  inside_->ws.binary(true);
  connected_ = true;
  // The thread gets the bare Inside pointer, so Inside must outlive it; the destructor joins
  // before the members go.
  inside_->reader = std::thread([in = inside_.get()] {
    for (;;) {
      beast::flat_buffer buffer;
      beast::error_code failed;
      in->ws.read(buffer, failed);
      // Taken only after the blocking read returns, so a quiet connection does not hold up Await
      // or Log.
      std::lock_guard lock(in->mutex);
      if (failed) {
        in->ended = true;
        in->arrived.notify_all();
        return;
      }
      const auto data = buffer.cdata();
      auto message = ReadMessage({static_cast<const std::uint8_t*>(data.data()), data.size()});
      if (message) in->log.push_back(std::move(*message));
      in->arrived.notify_all();
    }
  });
}

RoomBot::~RoomBot() {
  // Without a connection no thread was started, and joining it would throw.
  if (!connected_) return;
  beast::error_code ignored;
  // Shutting the socket down makes the reader's blocked read fail, which ends its loop; without
  // this the join could wait forever.
  inside_->ws.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
  inside_->reader.join();
  inside_->ws.next_layer().close(ignored);
}

void RoomBot::Send(const rooms::Bytes& bytes) {
  beast::error_code ignored;
  inside_->ws.write(net::buffer(bytes), ignored);
}

std::optional<ServerMessage> RoomBot::Await(const std::function<bool(const ServerMessage&)>& wanted,
                                                    int ms) {
  std::unique_lock lock(inside_->mutex);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    while (inside_->seen < inside_->log.size()) {
      // The cursor moves before the test, so the match is consumed too. `wanted` runs with the
      // mutex held and must not call Log or Await on this bot.
      const ServerMessage& m = inside_->log[inside_->seen++];
      if (wanted(m)) return m;
    }
    // Checked only once the log is drained, so messages that came before the connection ended are
    // still found.
    if (inside_->ended) return std::nullopt;
    if (inside_->arrived.wait_until(lock, until) == std::cv_status::timeout && inside_->seen == inside_->log.size())
      return std::nullopt;
  }
}

std::vector<ServerMessage> RoomBot::Log() const {
  std::lock_guard lock(inside_->mutex);
  return inside_->log;
}

}  // namespace roomstest
