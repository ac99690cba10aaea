// Another screen of the room, in the test: a WebSocket of its own to the real server, reading
// on a thread of its own, so the test can play a seat elsewhere while the program plays its own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "online/room_wire.h"

namespace roomstest {

// One of the server's messages as a value, to keep and to look for.
using ServerMessage = std::variant<online::Hosted, online::Joined, online::RoomView, online::Turned, online::Passed,
                                   online::SeatChanged, online::TurnMoved, online::RefusedRequest, online::RoomClosed,
                                   online::TimedOut>;
// The screen's own reading of a frame, kept as a value; nothing when it does not read whole.
std::optional<ServerMessage> ReadMessage(std::span<const std::uint8_t> frame);

class RoomBot {
 public:
  explicit RoomBot(unsigned short port);
  ~RoomBot();
  bool Connected() const { return connected_; }
  void Send(const rooms::Bytes& bytes);
  // The next message for which `wanted` holds (others before it are passed over, and kept in
  // the log), or nothing within `ms`.
  std::optional<ServerMessage> Await(const std::function<bool(const ServerMessage&)>& wanted,
                                              int ms = 5000);
  template <typename Kind>
  std::optional<Kind> AwaitKind(int ms = 5000) {
    auto m = Await([](const ServerMessage& m) { return std::holds_alternative<Kind>(m); }, ms);
    if (!m) return std::nullopt;
    return std::get<Kind>(*m);
  }
  // Everything it was told so far, in order.
  std::vector<ServerMessage> Log() const;

 private:
  struct Inside;
  std::unique_ptr<Inside> inside_;
  bool connected_ = false;
};

}  // namespace roomstest
