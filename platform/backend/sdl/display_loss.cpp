// Losing the display: Xlib calls its I/O error handler once the connection is broken and ends
// the process when the handler returns, so ours never returns. It runs the platform's handler
// (the session end, which saves without asking) with every desktop function doing nothing.
#include "backend/sdl/display_loss.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "backend/backend.h"
#include "backend/sdl/session_signals.h"
#include "backend/system.h"

namespace backend::sdl {
namespace {

bool gone = false;
DesktopLostHandler handler = nullptr;
std::thread::id programThread;

}  // namespace

void NoteProgramThread() { programThread = std::this_thread::get_id(); }

void DisplayLost() {
  while (std::this_thread::get_id() != programThread) std::this_thread::sleep_for(std::chrono::hours(1));
  gone = true;
  os::EndWithoutSignal();  // a save that hangs is given up after the same ten seconds
  StartSaveDeadline();
  if (handler != nullptr) handler();
  std::_Exit(1);
}

bool DesktopGone() { return gone; }

}  // namespace backend::sdl

namespace backend {

void OnDesktopLost(DesktopLostHandler lost) { sdl::handler = lost; }

}  // namespace backend
