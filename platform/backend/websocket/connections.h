// A native desktop's connections to the room server: WebSockets over Boost.Beast on one thread
// of their own, so the backend's waits never block on the network. What the connections report
// waits in an inbox that the backend's wait takes from (as a page's browser hands its events).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/backend.h"

namespace backend::websocket {

class Connections {
 public:
  Connections();
  ~Connections();
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;

  // "HOST:PORT" of the server; none: Open fails.
  void SetServer(const std::string& hostAndPort);
  ConnectionId Open(const std::string& path);
  bool Send(ConnectionId connection, const std::uint8_t* bytes, std::size_t count);
  void Close(ConnectionId connection);
  // An event that came (ConnectionOpened, ConnectionFrame, ConnectionClosed), without waiting.
  bool Take(Event& out);
  // Waits in real time until an event is there or `ms` passed (negative: without limit).
  bool Await(int ms);
  // Connections opening or open: something may still come.
  bool AnyLive() const;
  // The network breaks under every connection: each ends as a broken one (ConnectionClosed,
  // failed) and the server sees it go without a close.
  void Break();
  // Every connection dropped without an event, the inbox emptied, the server forgotten.
  void Reset();

 private:
  struct Inside;
  std::unique_ptr<Inside> inside_;
};

}  // namespace backend::websocket
