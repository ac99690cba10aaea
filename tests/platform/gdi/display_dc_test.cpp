// Display contexts: drawing into a window's part of its surface, and the device's facts.
#include "fake_window_system.h"
#include "gdi_fixture.h"

namespace gditest {
namespace {

using DisplayTest = GdiTest;

// The surface is 20 x 10 and the window begins at (5, 2) on it. The clip is given in surface
// coordinates, while the drawing calls below use the window's.
TEST_F(DisplayTest, DrawsAtTheWindowsOriginWithinItsClipAndMarksDirty) {
  core::Surface surface(20, 10, 0x000000);
  core::Region clip(RECT{5, 2, 12, 8});
  HDC dc = core::CreateDisplayDC(HWND(7), {&surface, {5, 2}, clip});
  ASSERT_TRUE(dc);
  EXPECT_EQ(core::WindowOfDC(dc), HWND(7));
  // On the surface this is (2, -1, 35, 32), which overlaps the clip on all four sides, so both the
  // painted pixels and the dirty rectangle must shrink to (5, 2, 12, 8).
  RECT r{-3, -3, 30, 30};
  FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(testsupport::ImagesMatch(
      [&](int x, int y) { return surface.At(x, y); },
      [&](int x, int y) { return clip.Contains(x, y) ? 0xFFFFFFu : 0u; }, 0, 0, 20, 10));
  EXPECT_EQ(surface.dirty, (RECT{5, 2, 12, 8}));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));  // the window's (0, 0)

  // A new target keeps the attributes; a missing surface draws nothing and succeeds.
  SetTextColor(dc, RGB(1, 2, 3));
  core::SetDisplayTarget(dc, {nullptr, {}, {}});
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_TRUE(LineTo(dc, 5, 0));
  EXPECT_TRUE(TextOut(dc, 0, 0, "x", 1));

  const int live = GdiLiveObjectCount();
  core::DeleteDisplayDC(dc);
  EXPECT_EQ(GdiLiveObjectCount(), live - 1);
  EXPECT_EQ(core::WindowOfDC(dc), HWND{});
  // The handle died with DeleteDisplayDC, so the public call must refuse it.
  EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(DisplayTest, BlitsFromAWindowReadItsSurface) {
  core::Surface surface(8, 4, 0x00FF00);
  // Surface pixels are 0x00RRGGBB, so this one is blue. It lies at surface (3, 1), and with the
  // origin at (2, 0) that is the window's (1, 1), which the blit copies to (1, 1) of the bitmap.
  surface.Row(1)[3] = 0x0000FF;
  HDC window = core::CreateDisplayDC(HWND(1), {&surface, {2, 0}, core::Region(RECT{2, 0, 8, 4})});
  HDC memory = CreateCompatibleDC(window);
  SelectObject(memory, CreateCompatibleBitmap(window, 3, 2));
  BitBlt(memory, 0, 0, 3, 2, window, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(memory, 1, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0, 255, 0));
  core::DeleteDisplayDC(window);
}

TEST_F(DisplayTest, DeviceCapsReportTheRealScreen) {
  EXPECT_EQ(GetDeviceCaps(0, HORZRES), kFakeScreenWidth);
  EXPECT_EQ(GetDeviceCaps(0, VERTRES), kFakeScreenHeight);
  EXPECT_EQ(GetDeviceCaps(0, LOGPIXELSY), 96);
}

}  // namespace
}  // namespace gditest
