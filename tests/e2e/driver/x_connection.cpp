/*
 * Opens and closes the display connection and turns X errors into a count that can be checked.
 * Xlib's handlers belong to the whole process, so RecordError bumps one shared counter, and a trap
 * compares its value now with the value at construction.
 */
#include "e2e/driver/x_connection.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace e2e {
namespace {

std::atomic<int> errorCount{0};
std::atomic<int> lastErrorCode{0};

int RecordError(Display*, XErrorEvent* event) {
  lastErrorCode = event->error_code;
  ++errorCount;
  return 0;
}

int ReportLostServer(Display* display) {
  std::fprintf(stderr, "e2e: lost the connection to the X server %s (did Xvfb die?)\n", DisplayString(display));
  return 0;  // Xlib ends the process after this; the children die with it
}

}  // namespace

std::unique_ptr<XConnection> XConnection::Open(const std::string& displayName) {
  // A static initialiser runs once, on the first Open, and sets the handlers before any connection
  // made here exists.
  static const bool handlersSet = [] {
    XSetErrorHandler(RecordError);
    XSetIOErrorHandler(ReportLostServer);
    return true;
  }();
  (void)handlersSet;
  ::Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return nullptr;
  return std::unique_ptr<XConnection>(new XConnection(display));
}

XConnection::~XConnection() { XCloseDisplay(display_); }

XWindow XConnection::Root() const { return DefaultRootWindow(display_); }
int XConnection::ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XConnection::ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }
void XConnection::Sync() const { XSync(display_, False); }

XErrorTrap::XErrorTrap(const XConnection& x) : x_(x), errorsBefore_(errorCount) {}

// The counter is never reset, so an error inside a nested trap also shows in the outer one.
bool XErrorTrap::Failed() const {
  x_.Sync();
  return errorCount != errorsBefore_;
}

// Does not sync; call Failed() first to have pending errors counted.
int XErrorTrap::LastErrorCode() const { return lastErrorCode; }

}  // namespace e2e
