// The system metrics and the beep.
#include "core/display_scale.h"
#include "user/windows/window_system.h"

namespace win {

int GetSystemMetrics(int index) {
  int width = 0, height = 0;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
      core::ScreenSize(width, height);
      return index == SM_CXSCREEN ? width : height;
    case SM_CYCAPTION: return core::kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return core::kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return core::kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return core::kThickFrame;
    case SM_CYMENU: return core::MenuHeight();
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    default: return 0;
  }
}

void SetLargestWindowSize(int width, int height) { core::NoteLargestWindow(width, height); }

void SetMenuTargetHeight(int height) { core::SetMenuHeight(height); }

// The program speaks of outer sizes; what the desktop shows of the main window is its surface,
// which lacks what the desktop draws itself (the caption and frame, or none on a page).
int PixelSizeForWindow(int width, int height) {
  if (const core::Window* main = core::WindowOfSurface(core::MainSurface())) {
    const RECT shown = core::SurfaceRectOnScreen(*main);
    width -= core::OuterWidth(*main) - (shown.right - shown.left);
    height -= core::OuterHeight(*main) - (shown.bottom - shown.top);
  }
  return core::PixelSizeFor(width, height);
}

BOOL MessageBeep(UINT) {
  backend::Beep();
  return TRUE;
}

}  // namespace win
