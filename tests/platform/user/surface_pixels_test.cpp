// A top-level window's pixels: none until the window first goes on the screen, then exactly its
// surface, whichever way it got there.
#include "user_fixture.h"

namespace usertest {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr std::uint32_t kRedPixel = 0xFF0000;

class SurfacePixelsTest : public UserTest {
 protected:
  static std::size_t BytesOfItsSurface(HWND w) {
    const headless::SurfaceState s = headless::Surface(headless::SurfaceOf(w));
    return static_cast<std::size_t>(s.width) * s.height * sizeof(std::uint32_t);
  }
};

// The program's main window: created at the default size (three quarters of the screen), sized
// to its contents while hidden, then shown.
TEST_F(SurfacePixelsTest, AWindowSizedBeforeItShowsNeverHoldsItsDefaultSize) {
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT);
  EXPECT_EQ(headless::SurfaceBytesHeld(w), 0u);
  RECT r;
  GetWindowRect(w, &r);
  MoveWindow(w, r.left, r.top, 200, 150, FALSE);
  EXPECT_EQ(headless::SurfaceBytesHeld(w), 0u);
  handlers[WM_PAINT] = PaintWith(kRed);
  ShowWindow(w, SW_SHOWNORMAL);
  PumpUntilIdle();
  EXPECT_EQ(headless::SurfaceBytesHeld(w), BytesOfItsSurface(w));
  EXPECT_EQ(headless::ClientPixel(w, 5, 5), kRedPixel);
  POINT client{5, 5};
  ClientToScreen(w, &client);
  std::uint32_t shown = 0;
  ASSERT_TRUE(headless::DesktopPixel(client.x, client.y, shown));
  EXPECT_EQ(shown, kRedPixel);

  // From now on the pixels follow the window, also while it is hidden.
  ShowWindow(w, SW_HIDE);
  MoveWindow(w, r.left, r.top, 300, 100, FALSE);
  EXPECT_EQ(headless::SurfaceBytesHeld(w), BytesOfItsSurface(w));
}

// Under a window manager a window shown minimised comes onto the screen when the desktop
// restores it, without the platform showing it again.
TEST_F(SurfacePixelsTest, AWindowFirstShownMinimisedGetsItsPixelsWhenTheDesktopRestoresIt) {
  headless::SetWindowManager(true);
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW, 100, 50, 300, 200);
  ShowWindow(w, SW_SHOWMINIMIZED);
  PumpUntilIdle();
  EXPECT_EQ(headless::SurfaceBytesHeld(w), 0u);
  backend::Event restored;
  restored.type = backend::EventType::StateChanged;
  restored.surface = headless::SurfaceOf(w);
  restored.state = backend::ShowState::Normal;
  headless::Inject(restored);
  PumpUntilIdle();
  EXPECT_EQ(headless::SurfaceBytesHeld(w), BytesOfItsSurface(w));
  handlers[WM_PAINT] = PaintWith(kRed);
  InvalidateRect(w, nullptr, TRUE);
  PumpUntilIdle();
  EXPECT_EQ(headless::ClientPixel(w, 5, 5), kRedPixel);
}

}  // namespace
}  // namespace usertest
