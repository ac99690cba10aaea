// The window system's side of the seams, for tests of drawing alone.
#include "backend/backend.h"
#include "user/painting/present.h"
#include "fake_window_system.h"

namespace gditest {
int presentCalls = 0;
}  // namespace gditest

namespace backend {
void ScreenSize(int& width, int& height) {
  width = gditest::kFakeScreenWidth;
  height = gditest::kFakeScreenHeight;
}
}  // namespace backend

namespace win::core {
void PresentAll() { ++gditest::presentCalls; }
}  // namespace win::core
