// Placing a window that a window manager frames: the frame goes where the window's own pixels
// land at the platform's place, by the frame the window manager reports (_NET_FRAME_EXTENTS)
// or, until it has, by the frame the platform counts with.
#include "backend/sdl/sdl_windows.h"

namespace backend::sdl {
namespace {

constexpr int kFrameAnswerWaits = 20, kFrameAnswerStepMs = 5;

bool TakeDesktopFrame(Window& w, DesktopFrame& desktop) {
  if (!w.framed || !ReadDesktopFrame(w.window, desktop)) return false;
  w.frame = {desktop.left, desktop.top, desktop.right, desktop.bottom};
  w.frameReported = true;
  return true;
}

}  // namespace

void PlaceInFrame(Window& w, int x, int y) {
  w.wantX = x;
  w.wantY = y;
  w.placing = !w.frameReported;
  MoveFrameTo(w.window, x - w.frame.left, y - w.frame.top);
}

void KeepPlaceInFrame(Window& w) {
  DesktopFrame desktop;
  if (!TakeDesktopFrame(w, desktop)) return;
  if (w.placing) {
    w.placing = false;
    if (desktop.clientX != w.wantX || desktop.clientY != w.wantY)
      MoveFrameTo(w.window, w.wantX - w.frame.left, w.wantY - w.frame.top);
  } else if (SDL_GetWindowFlags(w.window) & SDL_WINDOW_SHOWN) {
    // Moved by the player or the window manager: that is where it goes when mapped again.
    w.wantX = desktop.clientX;
    w.wantY = desktop.clientY;
  }
}

// A window manager frames a window where the window is when it is mapped. The frame it will
// draw was asked for at creation; a short wait for the answer spares the player a window that
// jumps into place after it appeared.
void PlaceBeforeMapping(Window& w) {
  DesktopFrame desktop;
  for (int wait = 0; wait < kFrameAnswerWaits && !TakeDesktopFrame(w, desktop); ++wait)
    SDL_Delay(kFrameAnswerStepMs);
  PlaceInFrame(w, w.wantX, w.wantY);
}

}  // namespace backend::sdl
