// Handles, counting, selection and fault injection.
#include <functional>

#include "gdi_fixture.h"

namespace gditest {
namespace {

using ObjectsTest = GdiTest;

TEST_F(ObjectsTest, CreatingAndDeletingEveryKindReturnsTheCountToItsStart) {
  const int start = GdiLiveObjectCount();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  HRGN region = CreateRectRgn(0, 0, 10, 10);
  HDC memory = CreateCompatibleDC(0);
  HBITMAP compatible = CreateCompatibleBitmap(memory, 4, 4);
  // Three monochrome pixels fit in one byte, but bitmap rows are rounded up to 2 bytes, hence the
  // width in bytes of 2.
  BITMAP description{0, 3, 3, 2, 1, 1, nullptr};
  HBITMAP indirect = CreateBitmapIndirect(&description);
  HBITMAP loaded = LoadBitmap(HINSTANCE(1), "tiny4");
  // The seven are the pen, the brush, the region, the memory context and three bitmaps. The
  // monochrome bitmap the context starts with is not among them.
  EXPECT_EQ(GdiLiveObjectCount(), start + 7);

  // Stock objects are not counted and survive DeleteObject.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(GdiLiveObjectCount(), start + 7);
  HPEN black = HPEN(GetStockObject(BLACK_PEN));
  // SelectObject returns the object it replaces, so getting the same handle back shows that the
  // black pen was both alive and already selected.
  EXPECT_EQ(SelectObject(memory, black), black);  // still there, still the default

  // None of these is selected into a context at this point, which is what lets DeleteObject accept
  // them while the memory context still lives.
  for (HGDIOBJ object : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(region), HGDIOBJ(compatible),
                         HGDIOBJ(indirect), HGDIOBJ(loaded)})
    EXPECT_TRUE(DeleteObject(object));
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_EQ(GdiLiveObjectCount(), start);
}

TEST_F(ObjectsTest, DeletedHandlesFailEverywhereWithoutHarm) {
  // White paper gives the check after the failed fills something to compare with: a fill that went
  // through would leave black or green at (0, 0).
  HDC dc = Paper(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  HRGN region = CreateRectRgn(0, 0, 2, 2);
  ASSERT_TRUE(DeleteObject(pen));
  ASSERT_TRUE(DeleteObject(brush));
  ASSERT_TRUE(DeleteObject(region));

  EXPECT_FALSE(DeleteObject(pen));  // twice
  EXPECT_EQ(SelectObject(dc, pen), HPEN{});
  RECT r{0, 0, 4, 4};
  EXPECT_EQ(FillRect(dc, &r, brush), 0);
  EXPECT_FALSE(FillRgn(dc, region, HBRUSH(GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(GetObject(pen, sizeof(LOGPEN), nullptr), 0);
  EXPECT_FALSE(UnrealizeObject(brush));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));  // nothing was drawn

  HDC gone = CreateCompatibleDC(0);
  ASSERT_TRUE(DeleteDC(gone));
  EXPECT_FALSE(DeleteDC(gone));
  EXPECT_FALSE(LineTo(gone, 3, 3));
  EXPECT_FALSE(BitBlt(dc, 0, 0, 2, 2, gone, 0, 0, SRCCOPY));
  // Failure is reported as 0 here, whereas GetPixel reports it as CLR_INVALID.
  EXPECT_EQ(SetTextColor(gone, RGB(1, 1, 1)), 0u);
  EXPECT_EQ(GetPixel(gone, 0, 0), CLR_INVALID);
  EXPECT_EQ(CreateCompatibleDC(gone), HDC{});
  EXPECT_EQ(TextOut(gone, 0, 0, "x", 1), FALSE);
  EXPECT_EQ(DrawText(gone, "x", 1, &r, 0), 0);
}

TEST_F(ObjectsTest, AHandleOfTheWrongKindIsRefused) {
  HDC dc = CreateCompatibleDC(0);
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  // The classic cast: a brush handed over as a pen.
  EXPECT_EQ(SelectObject(dc, HPEN(brush)), HPEN{});
  EXPECT_EQ(SelectObject(dc, HBITMAP(brush)), HBITMAP{});
  RECT r{0, 0, 1, 1};
  EXPECT_EQ(FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_PEN))), 0);
  // A bitmap cannot go into a display context.
  HDC display = core::CreateDisplayDC(HWND(1), {});
  HBITMAP bitmap = CreateCompatibleBitmap(0, 2, 2);
  EXPECT_EQ(SelectObject(display, bitmap), HBITMAP{});
}

TEST_F(ObjectsTest, ASelectedObjectCannotBeDeletedUntilItIsLetGo) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateCompatibleBitmap(0, 2, 2);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  // Both returned handles are kept because selecting them back is how the context lets go of the
  // bitmap and the pen.
  HBITMAP original = SelectObject(dc, bitmap);
  HPEN stockPen = SelectObject(dc, pen);
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(pen));

  // One bitmap, one memory context at a time.
  HDC other = CreateCompatibleDC(0);
  // The refusal leaves the other context with its starting bitmap, which the later selection into
  // it relies on.
  EXPECT_EQ(SelectObject(other, bitmap), HBITMAP{});

  SelectObject(dc, original);
  SelectObject(dc, stockPen);
  EXPECT_TRUE(DeleteObject(pen));
  // The handle returned is the one the first context gave up, so new memory contexts share a
  // single starting bitmap.
  EXPECT_EQ(SelectObject(other, bitmap), original);  // free now

  // Deleting a context lets go of what it held.
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(ObjectsTest, BitmapsReportTheirFormat) {
  struct Case {
    const char* what;
    // A function rather than a handle, so that each bitmap is made inside the loop, where a
    // failure is reported under its case's name.
    std::function<HBITMAP()> make;
    int width, height, bits, widthBytes;
  };
  HDC memory = CreateCompatibleDC(0);
  // Widths in bytes are rounded up to 2: 17 pixels at 1 bit need 3 bytes and get 4, and 5 pixels
  // at 8 bits get 6. Rows in BMP files are padded to 4 instead, so the two must not be mixed up. A
  // size of zero gives a 1 x 1 monochrome bitmap.
  const Case cases[] = {
      // A memory context starts with its 1 x 1 monochrome bitmap, so what is compatible with
      // it is monochrome.
      {"memory-compatible", [&] { return CreateCompatibleBitmap(memory, 17, 3); }, 17, 3, 1, 4},
      {"display-compatible", [] { return CreateCompatibleBitmap(0, 5, 2); }, 5, 2, 8, 6},
      {"zero size", [] { return CreateCompatibleBitmap(0, 0, 5); }, 1, 1, 1, 2},
      {"16-colour resource", [] { return LoadBitmap(HINSTANCE(1), "TINY4"); }, 3, 2, 4, 2},
      {"two-colour resource", [] { return LoadBitmap(HINSTANCE(1), "Mono9"); }, 9, 2, 1, 2},
      {"24-bit resource", [] { return LoadBitmap(HINSTANCE(1), "top24"); }, 2, 2, 24, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HBITMAP bitmap = c.make();
    ASSERT_TRUE(bitmap);
    BITMAP b;
    // On success GetObject returns the number of bytes it wrote, here the whole structure.
    EXPECT_EQ(GetObject(bitmap, sizeof b, &b), static_cast<int>(sizeof b));
    EXPECT_EQ(b.bmWidth, c.width);
    EXPECT_EQ(b.bmHeight, c.height);
    EXPECT_EQ(b.bmBitsPixel, c.bits);
    EXPECT_EQ(b.bmPlanes, 1);
    EXPECT_EQ(b.bmWidthBytes, c.widthBytes);
  }
  // A copy of a description makes a bitmap of the same format, as picture copies rely on.
  BITMAP from;
  GetObject(LoadBitmap(HINSTANCE(1), "TINY4"), sizeof from, &from);
  // Changing the width alone shows that the new bitmap takes its size from the description and its
  // 4 bits per pixel from the loaded original.
  from.bmWidth = 7;
  BITMAP made;
  GetObject(CreateBitmapIndirect(&from), sizeof made, &made);
  EXPECT_EQ(made.bmWidth, 7);
  EXPECT_EQ(made.bmBitsPixel, 4);
  EXPECT_EQ(LoadBitmap(HINSTANCE(1), "NOSUCH"), HBITMAP{});
}

TEST_F(ObjectsTest, InjectedFaultsMakeTheCreatorsFail) {
  struct Case {
    // Several creators can share a site: the three ways to make a bitmap all fail through
    // CreateBitmap.
    faults::Site site;
    std::function<bool()> creates;
  };
  HDC memory = CreateCompatibleDC(0);
  BITMAP description{0, 2, 2, 2, 1, 1, nullptr};
  const Case cases[] = {
      {faults::Site::CreateCompatibleDC, [&] { return bool(CreateCompatibleDC(memory)); }},
      {faults::Site::CreateBitmap, [&] { return bool(CreateCompatibleBitmap(memory, 2, 2)); }},
      {faults::Site::CreateBitmap, [&] { return bool(CreateBitmapIndirect(&description)); }},
      {faults::Site::CreateBitmap, [] { return bool(LoadBitmap(HINSTANCE(1), "TINY4")); }},
      {faults::Site::CreatePen, [] { return bool(CreatePen(PS_SOLID, 1, 0)); }},
      {faults::Site::CreateBrush, [] { return bool(CreateSolidBrush(0)); }},
      {faults::Site::CreateRegion, [] { return bool(CreateRectRgn(0, 0, 1, 1)); }},
  };
  for (const Case& c : cases) {
    // Counted anew for each case, because the second, successful call leaves an object alive whose
    // handle is thrown away. The fixture's reset clears these up.
    const int live = GdiLiveObjectCount();
    // Arms the next call at this site. The creator must fail without leaving an object counted,
    // and its second call must succeed, so no fault is carried into the next case.
    faults::FailNth(c.site, 1);
    EXPECT_FALSE(c.creates()) << static_cast<int>(c.site);
    EXPECT_EQ(GdiLiveObjectCount(), live);
    EXPECT_TRUE(c.creates()) << "the fault fires once";
  }
}

}  // namespace
}  // namespace gditest
