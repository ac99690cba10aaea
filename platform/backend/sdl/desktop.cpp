// The desktop as SDL sees it: its size, the clipboard, the clock, the input trace.
#include <time.h>

#include "backend/sdl/display_loss.h"
#include "backend/sdl/sdl_windows.h"
#include "backend/system.h"
#include "text/cp1252.h"

namespace backend {

void ScreenSize(int& width, int& height) {
  SDL_DisplayMode mode;
  if (sdl::DesktopGone() || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    width = 640;
    height = 480;
    return;
  }
  width = mode.w / sdl::Scale();
  height = mode.h / sdl::Scale();
}

std::string GetClipboardText() {
  if (sdl::DesktopGone()) return {};
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::string result = win::core::Utf8ToCp1252(text);
  SDL_free(text);
  return result;
}

void SetClipboardText(const std::string& cp1252) {
  if (sdl::DesktopGone()) return;
  SDL_SetClipboardText(win::core::Cp1252ToUtf8(cp1252).c_str());
}

// The system's uptime, as the environment's tick count was: SDL's own ticks start at 0 with the
// program, so the deal's seed would be almost the same at every start. Time asleep counts too.
std::uint32_t TickCount() {
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                  static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);  // wraps after 49.7 days, as it always did
}

// The desktop's keyboard is always there, and what it types reaches the program whatever has
// the focus (the dialogs' mnemonics take letters too): nothing to show or hide.
void StartTextInput(SurfaceId, int, int, int, int) {}
void StopTextInput() {}

namespace {
bool inputTrace = false;
}  // namespace

void SetInputTrace(bool on) { inputTrace = on; }

bool InputTraceOn() { return inputTrace; }

void TraceInput(const std::string& line) { os::WriteDiagnostic("input: " + line); }

}  // namespace backend
