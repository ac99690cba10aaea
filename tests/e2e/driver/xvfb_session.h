// A private X server for one test: Xvfb on a free display number, up until the session ends.
#pragma once

#include <memory>
#include <string>

#include "e2e/driver/child_process.h"
#include "e2e/driver/x_connection.h"

namespace e2e {

class XvfbSession;

struct XvfbStart {
  std::unique_ptr<XvfbSession> session;  // set when the server accepts connections
  bool notInstalled = false;             // no Xvfb binary: the caller may skip
  std::string error;
};

class XvfbSession {
 public:
  static XvfbStart Start();
  ~XvfbSession();  // asks the server to end (it then removes its lock), kills it if it lingers
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  const std::string& DisplayName() const { return displayName_; }  // ":N"
  int DisplayNumber() const { return number_; }
  pid_t ServerPid() const { return server_->Pid(); }
  // The driver's own connection, open for the whole session (until KillServer).
  const XConnection& X() const { return *x_; }
  // The server dies at once (SIGKILL), as a crashed X server does, under the programs still
  // connected to it. The driver's connection is closed first, so that the test outlives it;
  // nothing may use X() after this.
  void KillServer();

 private:
  XvfbSession(int number, std::unique_ptr<ChildProcess> server, std::unique_ptr<XConnection> x);

  int number_;
  std::string displayName_;
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<XConnection> x_;
};

}  // namespace e2e
