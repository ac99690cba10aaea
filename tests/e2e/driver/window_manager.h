// The desktop a test runs on: a bare X server (how the tests run unless told otherwise), or
// a window manager from Debian started in the test's own X session and given the screen
// before the program starts. BEMAZE_E2E_WM=openbox|metacity|xfwm4|none chooses it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "e2e/driver/child_process.h"
#include "e2e/driver/temp_dir.h"
#include "e2e/driver/x_connection.h"

namespace e2e {

enum class WindowManager { None, Openbox, Metacity, Xfwm4 };

std::string NameOf(WindowManager manager);
// BEMAZE_E2E_WM, None when unset; nothing (and a reason) for a name the driver does not know.
std::optional<WindowManager> WindowManagerFromEnvironment(std::string* error);

class WindowManagerSession {
 public:
  // Starts it on the display and waits until it has taken the screen; null with a reason.
  static std::unique_ptr<WindowManagerSession> Start(WindowManager manager, const std::string& displayName,
                                                     const XConnection& x, std::string* error);
  ~WindowManagerSession();
  WindowManagerSession(const WindowManagerSession&) = delete;
  WindowManagerSession& operator=(const WindowManagerSession&) = delete;

  WindowManager Manager() const { return manager_; }

 private:
  WindowManagerSession(WindowManager manager, TempDir home, std::unique_ptr<ChildProcess> process)
      : manager_(manager), home_(std::move(home)), process_(std::move(process)) {}

  WindowManager manager_;
  TempDir home_;  // its settings stay out of the user's
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace e2e
