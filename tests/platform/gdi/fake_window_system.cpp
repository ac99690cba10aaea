// The screen size the backend reports, for tests of drawing alone: an ordinary screen, drawn
// at the scale of 1.
#include "backend/backend.h"
#include "fake_window_system.h"

namespace backend {
DisplayFacts DescribeDisplay() { return {}; }
void SetDisplayScale(int) {}
void ScreenSize(int& width, int& height) {
  width = gditest::kFakeScreenWidth;
  height = gditest::kFakeScreenHeight;
}
}  // namespace backend
