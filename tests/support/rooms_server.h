// The real room server (bemaze-rooms) on a free port of the loopback, for the tests of the
// screens that play in its rooms; stopped when this goes.
#pragma once

#include <sys/types.h>

#include <string>

namespace roomstest {

class RoomsServer {
 public:
  // Starts the program and waits (10 s at most) for the line that names its port.
  explicit RoomsServer(const std::string& program);
  ~RoomsServer();
  RoomsServer(const RoomsServer&) = delete;
  RoomsServer& operator=(const RoomsServer&) = delete;

  bool Running() const { return port_ != 0; }
  unsigned short Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // What it said on standard error before it named its port (why it did not start).
  const std::string& Said() const { return said_; }
  // Ends it at once (SIGKILL), as a crash or a machine gone would; Start() brings it back on
  // the same port.
  void Kill();
  bool Start();

 private:
  std::string program_;
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  std::string said_;
};

}  // namespace roomstest
