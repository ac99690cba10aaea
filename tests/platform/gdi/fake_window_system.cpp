// The screen size the backend reports, for tests of drawing alone.
#include "backend/backend.h"
#include "fake_window_system.h"

namespace backend {
void ScreenSize(int& width, int& height) {
  width = gditest::kFakeScreenWidth;
  height = gditest::kFakeScreenHeight;
}
}  // namespace backend
