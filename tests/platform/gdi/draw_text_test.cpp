// DrawText: measuring, wrapping, placing, clipping and mnemonic prefixes.
#include <cstring>
#include <string>

#include "gdi_fixture.h"

namespace gditest {
namespace {

using DrawTextTest = GdiTest;

constexpr COLORREF kWhite = RGB(255, 255, 255);

int Width(HDC dc, const char* text) {
  return LOWORD(GetTextExtent(dc, text, static_cast<int>(std::strlen(text))));
}

// Columns [left, right) of rows [top, bottom) that hold anything but white.
bool InkIn(HDC dc, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (GetPixel(dc, x, y) != kWhite) return true;
  return false;
}

TEST_F(DrawTextTest, MeasuringOneLineNarrowsTheRectangle) {
  HDC dc = Paper(1, 1);
  const char* text = "Not bad for a beginner.";
  RECT r{80, 30, 480, 0};
  EXPECT_EQ(DrawText(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK), 16);
  EXPECT_EQ(r.left, 80);
  EXPECT_EQ(r.right, 80 + Width(dc, text));
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.bottom, 46);
}

TEST_F(DrawTextTest, LongTextWrapsAtBlanksWithinTheWidth) {
  HDC dc = Paper(1, 1);
  std::string text;
  for (int i = 0; i < 12; ++i) text += "memory lapses ";  // about 1200 pixels
  text += "end";
  RECT r{0, 0, 400, 0};
  const int height = DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GE(height, 3 * 16);
  EXPECT_EQ(height % 16, 0);
  EXPECT_EQ(r.bottom, height);
  EXPECT_LE(r.right, 400);
  EXPECT_GT(r.right, 400 - Width(dc, "memory lapses "));  // each line is filled before it breaks

  // Line feeds break too, and the widest line sets the width; a final line feed opens no line.
  RECT two{0, 0, 400, 0};
  EXPECT_EQ(DrawText(dc, "Good\nwell, very good indeed\n", -1, &two, DT_CALCRECT | DT_WORDBREAK), 32);
  EXPECT_EQ(two.right, Width(dc, "well, very good indeed"));
  // A word wider than the rectangle keeps a line of its own.
  RECT narrow{0, 0, 20, 0};
  EXPECT_EQ(DrawText(dc, "a Bemazement b", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 48);
  EXPECT_EQ(narrow.right, Width(dc, "Bemazement"));
}

TEST_F(DrawTextTest, LinesArePlacedByTheFormat) {
  struct Case {
    UINT format;
    int expectedLeft, expectedTop;  // of the text's cell, for "Ok" in (10, 5, 110, 45)
  };
  HDC measure = Paper(1, 1);
  const int w = Width(measure, "Ok");
  const Case cases[] = {
      {DT_LEFT, 10, 5},
      {DT_CENTER, 10 + (100 - w) / 2, 5},
      {DT_RIGHT, 110 - w, 5},
      {DT_SINGLELINE | DT_VCENTER | DT_CENTER, 10 + (100 - w) / 2, 5 + (40 - 16) / 2},
      {DT_SINGLELINE | DT_BOTTOM, 10, 45 - 16},
  };
  HDC reference = Paper(120, 50);
  SetBkColor(reference, RGB(0, 255, 0));
  TextOut(reference, 0, 0, "Ok", 2);  // opaque: the cell shows
  for (const Case& c : cases) {
    HDC dc = Paper(120, 50);
    SetBkColor(dc, RGB(0, 255, 0));
    RECT r{10, 5, 110, 45};
    DrawText(dc, "Ok", 2, &r, c.format);
    auto expected = [&](int x, int y) {
      const int rx = x - c.expectedLeft, ry = y - c.expectedTop;
      const bool inCell = rx >= 0 && rx < w && ry >= 0 && ry < 16;
      return inCell ? ReadDC(reference)(rx, ry) : Pixel(kWhite);
    };
    EXPECT_TRUE(testsupport::ImagesMatch(ReadDC(dc), expected, 0, 0, 120, 50))
        << "format " << c.format;
  }
}

TEST_F(DrawTextTest, DrawingIsClippedToTheRectangleUnlessNoClip) {
  HDC dc = Paper(60, 20);
  RECT r{0, 0, 10, 8};
  DrawText(dc, "WWWW", -1, &r, DT_SINGLELINE);
  EXPECT_TRUE(InkIn(dc, 0, 0, 10, 8));
  EXPECT_FALSE(InkIn(dc, 10, 0, 60, 20));
  EXPECT_FALSE(InkIn(dc, 0, 8, 60, 20));
  DrawText(dc, "WWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_TRUE(InkIn(dc, 10, 0, 60, 16));
}

TEST_F(DrawTextTest, PrefixesUnderlineTheMnemonic) {
  HDC dc = Paper(1, 1);
  RECT a{0, 0, 200, 0}, b{0, 0, 200, 0}, c{0, 0, 200, 0};
  DrawText(dc, "&PASS", -1, &a, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(a.right, Width(dc, "PASS"));
  DrawText(dc, "A && B", -1, &b, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(b.right, Width(dc, "A & B"));
  DrawText(dc, "&Ok", -1, &c, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(c.right, Width(dc, "&Ok"));

  // The underline runs under the "P" alone, on the row below the baseline.
  HDC plain = Paper(60, 20), marked = Paper(60, 20);
  RECT r{0, 0, 60, 20};
  DrawText(plain, "PASS", -1, &r, DT_SINGLELINE);
  DrawText(marked, "&PASS", -1, &r, DT_SINGLELINE);
  const int p = Width(dc, "P");
  auto expected = [&](int x, int y) {
    const bool underline = y == 14 && x < p;
    return underline ? 0x000000u : ReadDC(plain)(x, y);
  };
  EXPECT_TRUE(testsupport::ImagesMatch(ReadDC(marked), expected, 0, 0, 60, 20));
}

}  // namespace
}  // namespace gditest
