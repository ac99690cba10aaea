// The headless desktop's own records, shared by its files.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/backend.h"

namespace backend::headless {

struct FakeSurface {
  SurfaceLayout layout;
  bool visible = false;
  std::vector<std::uint32_t> pixels;  // width x height, what was presented
  bool hasIcon = false;
  bool arrowCursor = true;
  // With a window manager: what the platform last asked of it, and the frame it draws.
  ShowState requestedState = ShowState::Normal;
  bool frameDrawn = false;
  FrameExtents frame{};
};

inline constexpr std::uint32_t ClockStart = 0xFFFFFFFFu - 2000u;

struct Desktop {
  std::map<SurfaceId, FakeSurface> surfaces;
  std::vector<SurfaceId> order;  // top first
  SurfaceId lastId = 0;
  SurfaceId focused = 0;
  SurfaceId grabbed = 0;  // where the held mouse button went down
  int screenWidth = 1280, screenHeight = 1024;
  DisplayFacts display{};  // what it tells of its density (nothing: an ordinary screen)
  int scale = 0;           // what the platform chose (SetDisplayScale); 0: nothing yet
  std::string clipboard;
  // Where the platform said typing goes (StartTextInput); surface 0 while no field has it.
  SurfaceId textInputSurface = 0;
  int textInputX = 0, textInputY = 0, textInputWidth = 0, textInputHeight = 0;
  int presents = 0;
  int beeps = 0;
  std::deque<Event> events;
  // Two seconds before the 32-bit clock wraps: every test that lets time pass crosses it, as a
  // machine up for 49.7 days does.
  std::uint32_t now = ClockStart;
  std::function<void()> idle;
  std::function<void()> sleepObserver;
  std::function<void(SurfaceId)> showObserver;
  int wakeUps = 0;
  bool inputTrace = false;
  // A window manager runs (tests that play one): it takes state requests and reports frames.
  bool windowManager = false;
  std::vector<std::string> traced;
  // The end of the session: the signal a test sent, what the platform runs when the display is
  // lost, and the exit code the platform ended the process with (-1: it has not).
  int endSignal = 0;
  bool endsWithoutNotice = false;  // as a page's session ends
  DesktopLostHandler desktopLost = nullptr;
  EndQuery endQuery = nullptr;
  int exitCode = -1;
};

Desktop& TheDesktop();
FakeSurface* FindSurface(SurfaceId id);
void ResizePixels(FakeSurface& s, int width, int height);
// The topmost visible surface at a screen point, 0 for none.
SurfaceId SurfaceAt(int x, int y);

}  // namespace backend::headless
