// The X round trips of a program's start, counted on the wire: a display of our own that
// forwards every byte between the program and Xvfb and reads the X protocol's framing as it
// goes. A round trip is the program sending again after a reply came: it had waited for one.
// Unlike times, the counts do not depend on the machine's load, so a start that grows a round
// trip shows it.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/driver/program_under_test.h"
#include "e2e/driver/xvfb_session.h"

namespace e2e::bench {

// What went over the program's connections up to its first drawing request (core PutImage or
// MIT-SHM's, on any connection), the first frame.
struct XTraffic {
  int connections = 0;
  long requests = 0;
  long replies = 0;  // the connection set-up's answer counted as one
  long roundTrips = 0;
  bool drew = false;
};

class XTrafficCounter {
 public:
  // Listens on a free display number (its lock file taken, so no Xvfb of another test picks
  // it) for the connections of one program, each forwarded to `xvfb`.
  static std::unique_ptr<XTrafficCounter> Start(const XvfbSession& xvfb, std::string* error);
  ~XTrafficCounter();
  XTrafficCounter(const XTrafficCounter&) = delete;
  XTrafficCounter& operator=(const XTrafficCounter&) = delete;

  const std::string& DisplayName() const { return displayName_; }
  XTraffic Traffic() const;

  struct Connection;

 private:
  XTrafficCounter(int number, int listener, int shmOpcode, std::string serverSocket);
  void Forward();

  int number_;
  std::string displayName_;
  int listener_;
  int stopPipe_[2] = {-1, -1};
  int shmOpcode_;  // MIT-SHM's major opcode on this server, 0 when it has none
  std::string serverSocket_;
  mutable std::mutex mutex_;
  XTraffic traffic_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::thread forwarder_;
};

// Starts the program on a counter of its own and returns its traffic once it has drawn;
// nothing (and why) when it never drew.
std::optional<XTraffic> CountStartTraffic(const XvfbSession& xvfb, const ProgramOptions& options, std::string* error);

}  // namespace e2e::bench
