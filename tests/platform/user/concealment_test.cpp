// A window the window manager stops showing (shaded, minimised, on another workspace) takes the
// popups that serve it off the screen, and brings them back with it; the program's view of
// what is visible does not change.
#include "user_fixture.h"

namespace usertest {
namespace {

using backend::EventType;

class ConcealmentTest : public UserTest {
 protected:
  void Report(HWND window, EventType type) {
    backend::Event e;
    e.type = type;
    e.surface = headless::SurfaceOf(window);
    headless::Inject(e);
    PumpUntilIdle();
  }
  static bool OnDesktop(HWND window) { return headless::Surface(headless::SurfaceOf(window)).visible; }
};

TEST_F(ConcealmentTest, PopupsServingAWindowAreOnTheScreenOnlyWhileTheDesktopShowsIt) {
  headless::SetWindowManager(true);
  HWND other = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 600, 200, 100);
  HWND box = MakeTopLevel(WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 200);
  HWND right = MakeTopLevel(WS_POPUP | WS_VISIBLE, 400, 105, 7, 195, box);
  HWND bottom = MakeTopLevel(WS_POPUP, 107, 300, 300, 7, box);  // not shown yet
  HWND cascade = MakeTopLevel(WS_POPUP | WS_VISIBLE, 420, 110, 20, 20, right);
  HWND dialog = MakeTopLevel(WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150, 100, 80, box);
  HWND strangers = MakeTopLevel(WS_POPUP | WS_VISIBLE, 620, 620, 7, 50, other);
  PumpUntilIdle();

  Report(box, EventType::Concealed);
  EXPECT_FALSE(OnDesktop(right));
  EXPECT_FALSE(OnDesktop(cascade)) << "a popup of a popup goes with the window they serve";
  std::uint32_t pixel = 0;
  EXPECT_FALSE(headless::DesktopPixel(403, 150, pixel)) << "the band still shows";
  EXPECT_TRUE(IsWindowVisible(right) && IsWindowVisible(cascade)) << "the program's view changed";
  EXPECT_TRUE(OnDesktop(dialog)) << "a dialog is the window manager's to hide";
  EXPECT_TRUE(OnDesktop(strangers));
  EXPECT_TRUE(OnDesktop(box)) << "the box is the window manager's";

  // What the program does meanwhile takes effect when the box comes back.
  ShowWindow(bottom, SW_SHOWNOACTIVATE);
  ShowWindow(cascade, SW_HIDE);
  MoveWindow(right, 410, 105, 7, 195, TRUE);
  PumpUntilIdle();
  EXPECT_FALSE(OnDesktop(bottom)) << "shown while the box is hidden";
  EXPECT_TRUE(IsWindowVisible(bottom));

  Report(box, EventType::Revealed);
  EXPECT_TRUE(OnDesktop(right));
  EXPECT_TRUE(OnDesktop(bottom));
  EXPECT_FALSE(OnDesktop(cascade)) << "hidden by the program, it stays hidden";
  ASSERT_TRUE(headless::DesktopPixel(413, 150, pixel)) << "the band is not back where it was moved";
  EXPECT_EQ(pixel, kWhite);

  // Concealed once more, then hidden and shown by the program itself: from then on the box is
  // on the desktop as the program says, its bands with it.
  Report(box, EventType::Concealed);
  EXPECT_FALSE(OnDesktop(right) || OnDesktop(bottom));
  ShowWindow(box, SW_HIDE);
  ShowWindow(box, SW_SHOWNOACTIVATE);
  PumpUntilIdle();
  EXPECT_TRUE(OnDesktop(right) && OnDesktop(bottom));
}

// The owner the window manager hides may be further up: the main window that owns the box.
TEST_F(ConcealmentTest, AConcealedOwnersOwnerTakesThePopupsAlong) {
  headless::SetWindowManager(true);
  HWND main = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 600, 400);
  HWND box = MakeTopLevel(WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 200, main);
  HWND band = MakeTopLevel(WS_POPUP | WS_VISIBLE, 400, 105, 7, 195, box);
  PumpUntilIdle();
  Report(main, EventType::Concealed);
  EXPECT_FALSE(OnDesktop(band));
  Report(box, EventType::Concealed);
  Report(main, EventType::Revealed);
  EXPECT_FALSE(OnDesktop(band)) << "the box is still concealed";
  Report(box, EventType::Revealed);
  EXPECT_TRUE(OnDesktop(band));
}

}  // namespace
}  // namespace usertest
