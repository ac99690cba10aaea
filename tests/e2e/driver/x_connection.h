// One connection to the X server. Xlib's default error handler ends the process, and a window
// can vanish between two calls of a test (the program closed it), so errors are trapped and
// come back as results. X's own headers stay in the .cpp files: their macros (None, Bool,
// Status) collide with everything else.
#pragma once

#include <memory>
#include <string>

struct _XDisplay;

namespace e2e {

using XWindow = unsigned long;  // Xlib's Window

class XConnection {
 public:
  static std::unique_ptr<XConnection> Open(const std::string& displayName);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  _XDisplay* Display() const { return display_; }
  XWindow Root() const;
  int ScreenWidth() const;
  int ScreenHeight() const;
  // Waits until the server has handled every request sent so far.
  void Sync() const;

 private:
  explicit XConnection(_XDisplay* display) : display_(display) {}
  _XDisplay* display_;
};

// Counts the X errors raised while it lives; Failed() syncs first, so that errors of requests
// already sent are in.
class XErrorTrap {
 public:
  explicit XErrorTrap(const XConnection& x);
  bool Failed() const;
  int LastErrorCode() const;

 private:
  const XConnection& x_;
  int errorsBefore_;
};

}  // namespace e2e
