// The room server on the network: one address and port serves the page's files over HTTP and
// the rooms over WebSocket (at /room), on a thread for each processor. Each frame goes to the
// rooms with the connection's address and the time; what they leave in the outbox is sent; a
// timer wakes the server only when the rooms have something due, so an idle server sleeps.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/room_server.h"

namespace rooms {

struct WebOptions {
  std::string address = "127.0.0.1";
  unsigned short port = 8000;  // 0: any free port (Port() tells which)
  std::filesystem::path root;  // the page's files
  // The Origins a browser's connection may come from; none given: the server's own address.
  std::vector<std::string> origins;
  std::size_t threads = 0;  // 0: one for each processor the server may run on
  // SIGTERM and SIGINT end Run gracefully (see Finish); a program of its own wants it, a test
  // that runs the transport on a thread does not.
  bool finishOnSignals = false;
};

class WebTransport {
 public:
  WebTransport(const WebOptions& options, RoomServer& rooms);
  ~WebTransport();
  unsigned short Port() const;
  // Serves until Stop (from a handler or another thread).
  void Run();
  void Stop();
  // Takes no more connections, closes each WebSocket with a close frame that says the server
  // is going away (1001, which a screen tells from a dropped connection), writes every room as
  // it stands, and ends Run once every connection has closed, or after 5 s.
  void Finish();

 private:
  struct Inside;
  std::unique_ptr<Inside> inside_;
};

}  // namespace rooms
