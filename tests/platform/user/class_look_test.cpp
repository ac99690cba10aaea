// The class icon and cursor, from the program's own resources, reach the desktop.
#include "user_fixture.h"
#include "win/resource.h"

namespace usertest {
namespace {

using backend::EventType;

class ClassLookTest : public UserTest {};

TEST_F(ClassLookTest, TheClassCursorShowsOverItsWindowAndTheIconGoesToTheSurface) {
  ASSERT_FALSE(res::ProgramResources().binaries.empty());
  HCURSOR tile = LoadCursor(kInstance, "bemaze_cur");  // stored as "BEMAZE_CUR"
  ASSERT_TRUE(tile);
  EXPECT_EQ(LoadCursor(kInstance, "BEMAZE_CUR"), tile);
  EXPECT_FALSE(LoadCursor(kInstance, "NO_SUCH_CURSOR"));
  HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
  ASSERT_TRUE(arrow);
  EXPECT_NE(arrow, tile);

  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = kInstance;
  wc.hIcon = LoadIcon(kInstance, "bemaze");
  wc.hCursor = arrow;
  wc.lpszClassName = "Main";
  ASSERT_NE(RegisterClass(&wc), 0);
  wc.hIcon = HICON();
  wc.hCursor = tile;
  wc.lpszClassName = "Board";
  ASSERT_NE(RegisterClass(&wc), 0);

  HWND main = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, HWND(), "Main");
  HWND board = MakeChild(main, 100, 50, 100, 100, 0, 0, "Board");
  PumpUntilIdle();
  backend::SurfaceId surface = headless::SurfaceOf(main);
  EXPECT_TRUE(headless::Surface(surface).hasIcon);
  // A box of a class without an icon shows its owner's; a lone window of such a class none.
  HWND box = MakeTopLevel(WS_POPUP | WS_CAPTION, 50, 50, 100, 80, main, "Board");
  HWND lone = MakeTopLevel(WS_POPUP | WS_CAPTION, 50, 50, 100, 80, HWND(), "Board");
  EXPECT_TRUE(headless::Surface(headless::SurfaceOf(box)).hasIcon);
  EXPECT_FALSE(headless::Surface(headless::SurfaceOf(lone)).hasIcon);
  DestroyWindow(box);
  DestroyWindow(lone);

  headless::MouseAtClient(board, EventType::MouseMove, 10, 10);
  PumpUntilIdle();
  EXPECT_FALSE(headless::Surface(surface).arrowCursor);
  headless::MouseAtClient(main, EventType::MouseMove, 10, 10);
  PumpUntilIdle();
  EXPECT_TRUE(headless::Surface(surface).arrowCursor);
  DestroyWindow(main);
  FreeResource(wc.hIcon);
}

}  // namespace
}  // namespace usertest
