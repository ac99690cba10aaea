// The system font, TextOut and GrayString.
#include <cstring>

#include "gdi_fixture.h"

namespace gditest {
namespace {

using TextTest = GdiTest;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 128);
constexpr COLORREF kBack = RGB(0, 255, 0);

// Starts inside out, so the first pixel found replaces all four edges; with none found, count
// stays 0 and the edges mean nothing. Right and bottom are exclusive: a single pixel at (3, 5)
// gives left 3, top 5, right 4, bottom 6 and count 1.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int count = 0;
};
// The bounding box of the pixels that are not `background`.
Box InkBox(HDC dc, int width, int height, COLORREF background) {
  Box box;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (GetPixel(dc, x, y) != background) {
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1), box.count + 1};
      }
  return box;
}

TEST_F(TextTest, SystemFontHasTheCellAndWidthsTheDialogsCountOn) {
  HDC dc = Paper(1, 1);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAscent, 13);
  EXPECT_EQ(tm.tmDescent, 3);
  // A horizontal dialog unit is a quarter of this width, so the 56 units below come to 56 * 7 / 4
  // = 98 pixels.
  EXPECT_EQ(tm.tmAveCharWidth, 7);
  // The label is 56 dialog units, 98 pixels, wide; drawn 11 pixels wide to the em, the text
  // takes 88 of them.
  const char* label = "Name of player 1";
  const DWORD extent = GetTextExtent(dc, label, static_cast<int>(std::strlen(label)));
  EXPECT_EQ(LOWORD(extent), 88);
  EXPECT_EQ(HIWORD(extent), 16);
  EXPECT_EQ(LOWORD(GetTextExtent(dc, "", 0)), 0);
  // Windows-1252: the euro sign at 0x80 is a glyph of its own, not the missing-glyph box of
  // the unassigned 0x81.
  EXPECT_NE(LOWORD(GetTextExtent(dc, "\x80", 1)), LOWORD(GetTextExtent(dc, "\x81", 1)));
}

TEST_F(TextTest, GlyphsSitInTheCellWithoutGreyEdges) {
  HDC dc = Paper(40, 20);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kInk);
  TextOut(dc, 2, 2, "H", 1);
  const Box capital = InkBox(dc, 40, 20, kWhite);
  EXPECT_EQ(capital.top, 2 + 4);  // capitals 9 rows high, standing on the baseline at 13
  EXPECT_EQ(capital.bottom, 2 + 13);
  TextOut(dc, 20, 2, "g", 1);
  // The H is still on the paper, so this box spans both letters. The H ends at 15, exclusive, so a
  // larger bottom can come from the g alone.
  const Box descender = InkBox(dc, 40, 20, kWhite);
  EXPECT_GT(descender.bottom, 2 + 13);  // below the baseline, within the cell
  EXPECT_LE(descender.bottom, 2 + 16);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      ASSERT_TRUE(c == kWhite || c == kInk) << "anti-aliased at " << x << ", " << y;
    }
}

TEST_F(TextTest, AlignmentPlacesTheMeasuredCell) {
  const char* text = "Score";
  HDC measure = Paper(1, 1);
  const int width = LOWORD(GetTextExtent(measure, text, 5));
  HDC reference = Paper(80, 40);
  SetBkMode(reference, TRANSPARENT);
  TextOut(reference, 20, 10, text, 5);
  const Box expected = InkBox(reference, 80, 40, kWhite);
  ASSERT_GT(expected.count, 0);
  struct Case {
    UINT align;
    int x, y;
  };
  // Each anchor is moved to the point of the cell that its alignment names, so all four cases
  // should land on the reference cell at (20, 10). For a width of 35, say, the centred case passes
  // 37, and the cell starts at 20 if half the width is rounded down there too.
  const Case cases[] = {{TA_CENTER | TA_TOP, 20 + width / 2, 10},
                        {TA_RIGHT | TA_TOP, 20 + width, 10},
                        {TA_LEFT | TA_BOTTOM, 20, 10 + 16},
                        {TA_LEFT | TA_BASELINE, 20, 10 + 13}};
  for (const Case& c : cases) {
    HDC dc = Paper(80, 40);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, c.align);
    TextOut(dc, c.x, c.y, text, 5);
    const Box got = InkBox(dc, 80, 40, kWhite);
    EXPECT_EQ(got.left, expected.left) << c.align;
    EXPECT_EQ(got.top, expected.top) << c.align;
    EXPECT_EQ(got.count, expected.count) << c.align;
  }
}

TEST_F(TextTest, OpaqueTextFillsExactlyItsCell) {
  HDC dc = Paper(60, 24);
  SetTextColor(dc, kInk);
  SetBkColor(dc, kBack);
  TextOut(dc, 5, 4, "Lapses", 6);  // opaque is the default
  const int width = LOWORD(GetTextExtent(dc, "Lapses", 6));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 60; ++x) {
      // With the default alignment (5, 4) is the top left corner of the cell, and its 16 rows end
      // before y = 20.
      const bool cell = x >= 5 && x < 5 + width && y >= 4 && y < 20;
      const COLORREF c = GetPixel(dc, x, y);
      if (cell)
        ASSERT_TRUE(c == kBack || c == kInk) << x << ", " << y;
      else
        ASSERT_EQ(c, kWhite) << x << ", " << y;
    }
}

TEST_F(TextTest, GrayStringPaintsEveryOtherGlyphPixelAndNothingElse) {
  const char* name = "Player 1";
  // This drawing is the mask: its ink pixels are the places where the grey text may paint.
  HDC plain = Paper(80, 20);
  SetBkMode(plain, TRANSPARENT);
  SetTextColor(plain, kInk);
  TextOut(plain, 3, 2, name, 8);

  HDC grey = Paper(80, 20);
  SetTextColor(grey, RGB(255, 0, 0));  // not used: the brush gives the colour
  HBRUSH brush = CreateSolidBrush(RGB(128, 128, 128));
  // With a null callback the data argument is the string itself, 8 characters long; the two
  // closing zeros leave the function to measure the text.
  ASSERT_TRUE(GrayString(grey, brush, nullptr, reinterpret_cast<LPARAM>(name), 8, 3, 2, 0, 0));
  int glyphPixels = 0, greyPixels = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) {
      const bool glyph = GetPixel(plain, x, y) == kInk;
      const COLORREF c = GetPixel(grey, x, y);
      glyphPixels += glyph;
      if (c == kWhite) continue;
      ++greyPixels;
      ASSERT_EQ(c, RGB(128, 128, 128));
      ASSERT_TRUE(glyph) << "outside the glyphs at " << x << ", " << y;
      // The pattern is fixed to the coordinates of the paper, not to the text: the cell's own
      // corner (3, 2) has an odd sum, so it must stay white.
      ASSERT_EQ((x + y) % 2, 0) << "off the checkerboard at " << x << ", " << y;
    }
  // About half of the glyph pixels fall on the pattern, with room for uneven letter shapes: 90 of
  // them allow 31 to 59 grey ones. If nothing was drawn, 0 > 0 fails here.
  EXPECT_GT(greyPixels, glyphPixels / 3);
  EXPECT_LT(greyPixels, glyphPixels * 2 / 3);
}

}  // namespace
}  // namespace gditest
