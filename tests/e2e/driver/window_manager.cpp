/*
 * Chooses a window manager from the environment and runs it as a child process for the length of a
 * session. Start checks that the programs are installed, makes a temporary home, spawns the
 * command from CommandFor and polls until the manager announces itself on the root window or
 * exits. The session then owns both the process and the home folder, and its destructor ends the
 * process before the folder goes.
 */
#include "e2e/driver/window_manager.h"

#include <signal.h>

#include <cstdlib>

#include "e2e/driver/wait.h"
#include "e2e/driver/x_desktop.h"

namespace e2e {
namespace {

constexpr Milliseconds TakeScreenTimeout{15000};
constexpr Milliseconds StopTimeout{3000};

// The command line of each: session management off; xfwm4 keeps its settings in xfconf,
// which it reaches over a D-Bus session of its own.
SpawnRequest CommandFor(WindowManager manager) {
  SpawnRequest request;
  switch (manager) {
    case WindowManager::Openbox: request.executable = "openbox"; request.arguments = {"--sm-disable"}; break;
    case WindowManager::Metacity: request.executable = "metacity"; request.arguments = {"--sm-disable"}; break;
    case WindowManager::Xfwm4:
      request.executable = "dbus-run-session";
      request.arguments = {"--", "xfwm4", "--compositor=off", "--sm-client-disable"};
      break;
    case WindowManager::None: break;
  }
  return request;
}

// For xfwm4 the spawned executable is dbus-run-session, which may be installed when xfwm4 is not.
// Start therefore looks for this name as well as the request's own.
std::string ProgramOf(WindowManager manager) {
  return manager == WindowManager::Xfwm4 ? "xfwm4" : NameOf(manager);
}

}  // namespace

std::string NameOf(WindowManager manager) {
  switch (manager) {
    case WindowManager::Openbox: return "openbox";
    case WindowManager::Metacity: return "metacity";
    case WindowManager::Xfwm4: return "xfwm4";
    case WindowManager::None: break;
  }
  return "none";
}

std::optional<WindowManager> WindowManagerFromEnvironment(std::string* error) {
  const char* value = std::getenv("BEMAZE_E2E_WM");
  std::string name = value ? value : "";
  // Unset, empty and "none" all mean a bare X server; only an unknown name is an error.
  if (name.empty() || name == "none") return WindowManager::None;
  for (WindowManager m : {WindowManager::Openbox, WindowManager::Metacity, WindowManager::Xfwm4})
    if (name == NameOf(m)) return m;
  if (error) *error = "BEMAZE_E2E_WM=" + name + ": the driver knows openbox, metacity, xfwm4 and none";
  return std::nullopt;
}

std::unique_ptr<WindowManagerSession> WindowManagerSession::Start(WindowManager manager, const std::string& displayName,
                                                                  const XConnection& x, std::string* error) {
  SpawnRequest request = CommandFor(manager);
  for (const std::string& needed : {request.executable, ProgramOf(manager)})
    if (!FindExecutable(needed)) {
      if (error) *error = needed + " is not installed (tools/setup.sh --test installs it)";
      return nullptr;
    }
  std::optional<TempDir> home = TempDir::Create("bemaze-wm-");
  if (!home) {
    if (error) *error = "cannot make a home folder for the window manager";
    return nullptr;
  }
  const char* path = std::getenv("PATH");
  // Configuration and cache point into the temporary home, and the memory backend keeps GSettings
  // from reading or storing the user's settings.
  request.environment = {"DISPLAY=" + displayName, "HOME=" + home->Path().string(),
                         "XDG_CONFIG_HOME=" + (home->Path() / ".config").string(),
                         "XDG_CACHE_HOME=" + (home->Path() / ".cache").string(),
                         "GSETTINGS_BACKEND=memory", std::string("PATH=") + (path ? path : "/usr/bin:/bin")};
  std::unique_ptr<ChildProcess> process = ChildProcess::Spawn(request, error);
  if (!process) return nullptr;
  // An exit also ends the wait, so a manager that dies at once is reported without using up the 15
  // seconds. That is why a true result still needs the Poll below to tell a running manager from a
  // dead one.
  bool took = WaitUntil([&] { return process->Poll() || SupportingWindowManager(x) != 0; }, TakeScreenTimeout);
  if (!took || process->Poll()) {
    if (error)
      *error = NameOf(manager) + (process->Poll() ? " ended: " + process->Poll()->Describe()
                                                  : std::string(" did not take the screen"));
    return nullptr;
  }
  return std::unique_ptr<WindowManagerSession>(
      new WindowManagerSession(manager, std::move(*home), std::move(process)));
}

// Asks for an orderly end and allows three seconds for it. Members are then destroyed in reverse
// order of declaration, process_ before home_, so the folder is removed last; keep that order in
// the class.
WindowManagerSession::~WindowManagerSession() {
  process_->Signal(SIGTERM);
  process_->WaitForExit(StopTimeout);
}

}  // namespace e2e
