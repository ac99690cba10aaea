// Loading and drawing icons, and the bitmaps behind LoadBitmap.
#include "gdi_fixture.h"
#include "gdi/objects.h"

namespace gditest {
namespace {

using IconsTest = GdiTest;

TEST_F(IconsTest, DrawIconAndsTheMaskThenXorsThePicture) {
  HDC dc = Paper(40, 40, RGB(0, 128, 0));
  HICON icon = LoadIcon(HINSTANCE(1), "icon32");
  ASSERT_TRUE(icon);
  EXPECT_EQ(GdiLiveIconCount(), 1);
  ASSERT_TRUE(DrawIcon(dc, 4, 4, icon));
  EXPECT_EQ(GetPixel(dc, 4, 4), RGB(0, 128, 0));      // clear and black: the screen shows
  EXPECT_EQ(GetPixel(dc, 12, 4), RGB(255, 0, 0));     // covered
  EXPECT_EQ(GetPixel(dc, 35, 35), RGB(255, 127, 255));  // clear and white: inverted
  EXPECT_EQ(GetPixel(dc, 36, 36), RGB(0, 128, 0));    // beyond the icon
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 128, 0));

  EXPECT_EQ(FreeResource(icon), FALSE);  // the environment's "success"
  EXPECT_NE(FreeResource(icon), FALSE);
  EXPECT_FALSE(DrawIcon(dc, 0, 0, icon));
  EXPECT_EQ(GdiLiveIconCount(), 0);
  EXPECT_EQ(LoadIcon(HINSTANCE(1), "NOSUCH"), HICON{});
}

TEST_F(IconsTest, TheBuiltInApplicationIconIsSharedAndDraws) {
  HICON a = LoadIcon(HINSTANCE{}, IDI_APPLICATION);
  ASSERT_TRUE(a);
  EXPECT_EQ(LoadIcon(HINSTANCE{}, IDI_APPLICATION), a);
  EXPECT_EQ(GdiLiveIconCount(), 0);
  EXPECT_EQ(LoadIcon(HINSTANCE{}, "ICON32"), HICON{});  // no instance: built-in names only
  HDC dc = Paper(32, 32, RGB(0, 128, 0));
  DrawIcon(dc, 0, 0, a);
  int changed = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) changed += GetPixel(dc, x, y) != RGB(0, 128, 0);
  EXPECT_GT(changed, 200);
  EXPECT_TRUE(DestroyIcon(a));
  EXPECT_TRUE(DrawIcon(dc, 0, 0, a));  // shared: it stays
}

TEST_F(IconsTest, LoadedBitmapsHoldTheFilesColours) {
  HDC dc = CreateCompatibleDC(0);
  SelectObject(dc, LoadBitmap(HINSTANCE(1), "Tiny4"));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(192, 192, 192));  // exact, not dithered
  SelectObject(dc, LoadBitmap(HINSTANCE(1), "MONO9"));
  EXPECT_EQ(GetPixel(dc, 8, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 7, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 9, 0), CLR_INVALID);
}

// A loaded bitmap is decoded when first drawn with or on, not before: the game loads pictures
// it may never show.
TEST_F(IconsTest, LoadedBitmapsDecodeWhenFirstUsed) {
  HBITMAP source = LoadBitmap(HINSTANCE(1), "TINY4");
  HBITMAP target = LoadBitmap(HINSTANCE(1), "TINY4");
  ASSERT_TRUE(source && target);
  auto held = [](HBITMAP b) { return win::gdi::FindAs<win::gdi::Bitmap>(HGDIOBJ(b))->surface.pixels.size(); };
  EXPECT_EQ(held(source), 0u);
  BITMAP size;
  GetObject(source, sizeof size, &size);
  EXPECT_EQ(held(source), 0u) << "its size is known without its pixels";

  HDC from = CreateCompatibleDC(0);
  HDC to = CreateCompatibleDC(0);
  SelectObject(from, source);
  SelectObject(to, target);
  EXPECT_EQ(held(source), 0u) << "selecting it draws nothing yet";
  PatBlt(to, 0, 0, 1, 1, BLACKNESS);  // drawn on: decoded first, so the rest keeps the file's colours
  EXPECT_EQ(held(target), 6u);
  EXPECT_EQ(GetPixel(to, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(to, 2, 0), RGB(0, 0, 255));
  ASSERT_TRUE(BitBlt(to, 0, 0, 3, 2, from, 0, 0, SRCCOPY));  // drawn with
  EXPECT_EQ(held(source), 6u);
  EXPECT_EQ(GetPixel(to, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(to, 1, 1), RGB(192, 192, 192));
  DeleteDC(from);
  DeleteDC(to);
  DeleteObject(source);
  DeleteObject(target);
}

}  // namespace
}  // namespace gditest
