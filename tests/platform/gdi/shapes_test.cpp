// Lines, rectangles, fills and regions: exactly which pixels they paint.
#include "gdi_fixture.h"

namespace gditest {
namespace {

using ShapesTest = GdiTest;
using testsupport::PixelsMatch;

// Colours are 0x00RRGGBB, the form ReadDC returns, and not the COLORREF order with red in the low
// byte.
const testsupport::Legend kLegend = {{'.', 0xFFFFFF}, {'A', 0xFF0000}, {'B', 0x0000FF},
                                     {'#', 0x000000}, {'g', 0xC0C0C0}};

TEST_F(ShapesTest, TwoToneOutlineGivesEachPenItsEdges) {
  HDC dc = Paper(5, 5);
  HPEN a = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HPEN b = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HPEN previous = SelectObject(dc, a);
  MoveTo(dc, 3, 0);
  LineTo(dc, 0, 0);
  LineTo(dc, 0, 3);
  // The position stays at (0, 3) when the pen changes. The first pen left that end pixel out, so
  // the second pen paints the corner.
  SelectObject(dc, b);
  LineTo(dc, 3, 3);
  // The outline closes on (3, 0) but leaves that pixel out, so it keeps the first pen's colour
  // from the start of the path.
  LineTo(dc, 3, 0);
  SelectObject(dc, previous);
  EXPECT_TRUE(PixelsMatch(ReadDC(dc), 0, 0,
                          {"AAAA.",
                           "A..B.",
                           "A..B.",
                           "BBBB.",
                           "....."},
                          kLegend));
}

TEST_F(ShapesTest, LinesLeaveOutTheirEndAndMoveThePosition) {
  HDC dc = Paper(6, 4);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  // MoveTo returns the position it replaces, with x in the low word and y in the high word; a new
  // context starts at (0, 0).
  EXPECT_EQ(MoveTo(dc, 0, 0), 0u);
  // The pixels painted are (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2).
  LineTo(dc, 5, 2);                         // Bresenham, (5, 2) left out
  EXPECT_EQ(MoveTo(dc, 1, 3), static_cast<DWORD>(MAKELONG(5, 2)));
  LineTo(dc, 1, 3);                         // no length, no pixel
  SelectObject(dc, GetStockObject(NULL_PEN));
  LineTo(dc, 5, 3);                         // a null pen draws nothing but moves on
  EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(5, 3)));
  EXPECT_TRUE(PixelsMatch(ReadDC(dc), 0, 0,
                          {"##....",
                           "..##..",
                           "....#.",
                           "......"},
                          kLegend));
}

TEST_F(ShapesTest, RectangleAndFillsStopBeforeRightAndBottom) {
  HDC dc = Paper(12, 6);
  SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  SelectObject(dc, CreateSolidBrush(RGB(0, 0, 255)));
  // Right and bottom are left out: the outline runs along columns and rows 0 and 3, and the brush
  // fills the 2 x 2 pixels between.
  Rectangle(dc, 0, 0, 4, 4);
  // With a null brush the inside is left alone, so (5, 1) stays white within the next outline.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 4, 0, 7, 3);
  // Without a pen the filled area is one pixel smaller, as the environment documents.
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // With the null pen this paints columns 7 and 8 of rows 0 and 1, where a pen would have reached
  // column 9 and row 2.
  Rectangle(dc, 7, 0, 10, 3);
  RECT fill{0, 4, 3, 6};
  FillRect(dc, &fill, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
  // The frame is one pixel thick and lies inside the rectangle: columns 4 to 7, rows 3 to 5, with
  // (5, 4) and (6, 4) untouched.
  RECT frame{4, 3, 8, 6};
  FrameRect(dc, &frame, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(PixelsMatch(ReadDC(dc), 0, 0,
                          {"AAAAAAA##...",
                           "ABBAA.A##...",
                           "ABBAAAA.....",
                           "AAAA####....",
                           "ggg.#..#....",
                           "ggg.####...."},
                          kLegend));
}

TEST_F(ShapesTest, FrameRgnPaintsItsBandInsideTheRegion) {
  HDC dc = Paper(60, 60);
  HRGN region = CreateRectRgn(5, 4, 51, 52);
  HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
  // The band is 10 wide at the sides and 11 high at top and bottom; unequal sizes expose a mix-up
  // of the two.
  ASSERT_TRUE(FrameRgn(dc, region, grey, 10, 11));
  auto expected = [](int x, int y) {
    const bool inside = x >= 5 && x < 51 && y >= 4 && y < 52;
    // The inner limits are 5 + 10 = 15 and 51 - 10 = 41 across, and 4 + 11 = 15 and 52 - 11 = 41
    // down.
    const bool band = inside && (x < 15 || x >= 41 || y < 15 || y >= 41);
    return band ? 0xC0C0C0u : 0xFFFFFFu;
  };
  EXPECT_TRUE(testsupport::ImagesMatch(ReadDC(dc), expected, 0, 0, 60, 60));
  DeleteObject(region);
  DeleteObject(grey);
}

TEST_F(ShapesTest, PatternOperationsCombineBrushAndScreen) {
  struct Case {
    DWORD rop;
    COLORREF expected;
  };
  // DSTINVERT flips the screen's bits, so red 0x53 becomes 0xAC. PATINVERT XORs brush and screen:
  // 0x53 ^ 0x0F is 0x5C.
  const Case cases[] = {{PATCOPY, RGB(0x0F, 0xF0, 0x33)},   {BLACKNESS, RGB(0, 0, 0)},
                        {WHITENESS, RGB(255, 255, 255)},    {DSTINVERT, RGB(0xAC, 0x9A, 0x87)},
                        {PATINVERT, RGB(0x5C, 0x95, 0x4B)}};
  for (const Case& c : cases) {
    HDC dc = Paper(3, 1, RGB(0x53, 0x65, 0x78));
    SelectObject(dc, CreateSolidBrush(RGB(0x0F, 0xF0, 0x33)));
    // Painting just the middle one of three pixels lets its neighbours show that the operation
    // stays within its rectangle.
    PatBlt(dc, 1, 0, 1, 1, c.rop);
    EXPECT_EQ(GetPixel(dc, 1, 0), c.expected) << std::hex << c.rop;
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x53, 0x65, 0x78));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0x53, 0x65, 0x78));
  }
}

TEST_F(ShapesTest, FocusRectangleIsDottedAndGoesAwayWhenDrawnAgain) {
  HDC dc = Paper(5, 4);
  RECT r{0, 0, 5, 4};
  // Border pixels whose x + y is even are inverted, so the dots run on around the corners and the
  // inside is untouched.
  DrawFocusRect(dc, &r);
  EXPECT_TRUE(PixelsMatch(ReadDC(dc), 0, 0,
                          {"#.#.#",
                           ".....",
                           "#...#",
                           ".#.#."},
                          kLegend));
  // Inverting the same dots again restores the paper. The two InvertRect calls cancel out in the
  // same way.
  DrawFocusRect(dc, &r);
  InvertRect(dc, &r);
  InvertRect(dc, &r);
  EXPECT_TRUE(PixelsMatch(ReadDC(dc), 0, 0, {".....", ".....", ".....", "....."}, kLegend));
}

TEST_F(ShapesTest, ClipRegionsKeepDrawingInside) {
  HDC dc = Paper(6, 3);
  EXPECT_EQ(IntersectClipRect(dc, 1, 0, 5, 3), SIMPLEREGION);
  HRGN region = CreateRectRgn(0, 1, 6, 2);
  HRGN other = CreateRectRgn(0, 0, 3, 3);
  RECT all{0, 0, 6, 3};
  FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  // Row 1 turns grey from column 0 to 5. Had the region been intersected with the earlier clip,
  // columns 0 and 5 would have stayed white.
  EXPECT_EQ(SelectObject(dc, region), SIMPLEREGION);  // replaces the clip
  FillRect(dc, &all, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
  SelectClipRgn(dc, other);
  // (4, 0) lies outside the 3 x 3 clip, and there both writing and reading report CLR_INVALID.
  EXPECT_EQ(SetPixel(dc, 4, 0, RGB(255, 0, 0)), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 4, 0), CLR_INVALID);
  // The clip must go before the comparison, since ReadDC reads through GetPixel and would get no
  // colour for pixels outside it.
  SelectClipRgn(dc, HRGN{});
  EXPECT_TRUE(PixelsMatch(ReadDC(dc), 0, 0,
                          {".####.",
                           "gggggg",
                           ".####."},
                          kLegend));
}

}  // namespace
}  // namespace gditest
