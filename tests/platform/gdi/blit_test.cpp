// Block copies: raster operations, clipping, overlap, monochrome conversion, stretching.
#include <string>
#include <vector>

#include "gdi_fixture.h"

namespace gditest {
namespace {

using BlitTest = GdiTest;
using testsupport::PixelsMatch;

const testsupport::Legend kLegend = {
    {'.', 0xFFFFFF}, {'A', 0xFF0000}, {'B', 0x0000FF}, {'g', 0xC0C0C0},
    {'#', 0x000000}, {'y', 0xFFFF00}, {'m', 0xFF00FF}};

// Paints rows of legend characters into a new piece of paper.
HDC Drawn(const std::vector<std::string>& rows) {
  HDC dc = CreateCompatibleDC(0);
  SelectObject(dc, CreateCompatibleBitmap(0, static_cast<int>(rows[0].size()),
                                          static_cast<int>(rows.size())));
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      const std::uint32_t p = kLegend.at(rows[y][x]);
      SetPixel(dc, static_cast<int>(x), static_cast<int>(y), RGB(p >> 16, p >> 8, p));
    }
  return dc;
}

TEST_F(BlitTest, RasterOperationsCombineSourceAndDestination) {
  struct Case {
    DWORD rop;
    COLORREF expected;
  };
  // Source 0x3C5AA5 onto destination 0x0FF0CC.
  const Case cases[] = {{SRCCOPY, RGB(0x3C, 0x5A, 0xA5)},   {SRCPAINT, RGB(0x3F, 0xFA, 0xED)},
                        {SRCAND, RGB(0x0C, 0x50, 0x84)},    {SRCINVERT, RGB(0x33, 0xAA, 0x69)},
                        {NOTSRCCOPY, RGB(0xC3, 0xA5, 0x5A)}};
  HDC src = Paper(1, 1, RGB(0x3C, 0x5A, 0xA5));
  for (const Case& c : cases) {
    HDC dst = Paper(3, 1, RGB(0x0F, 0xF0, 0xCC));
    EXPECT_TRUE(BitBlt(dst, 1, 0, 1, 1, src, 0, 0, c.rop));
    EXPECT_EQ(GetPixel(dst, 1, 0), c.expected) << std::hex << c.rop;
    EXPECT_EQ(GetPixel(dst, 2, 0), RGB(0x0F, 0xF0, 0xCC));
  }
}

TEST_F(BlitTest, CopiesAreClippedToBothBitmaps) {
  HDC src = Drawn({"ABg#",
                   "Bg#A",
                   "g#AB"});
  HDC dst = Paper(5, 4);
  BitBlt(dst, -1, 2, 4, 3, src, 0, 0, SRCCOPY);  // hangs off the left and the bottom
  BitBlt(dst, 3, 0, 4, 2, src, 2, 0, SRCCOPY);   // wants two source columns that do not exist
  EXPECT_TRUE(PixelsMatch(ReadDC(dst), 0, 0,
                          {"...g#",
                           "...#A",
                           "Bg#..",
                           "g#A.."},
                          kLegend));
}

TEST_F(BlitTest, OverlappingCopiesWithinOneBitmapReadTheOriginal) {
  HDC dc = Drawn({"ABg",
                  "g#B",
                  "#.A"});
  BitBlt(dc, 1, 1, 2, 2, dc, 0, 0, SRCCOPY);
  EXPECT_TRUE(PixelsMatch(ReadDC(dc), 0, 0, {"ABg", "gAB", "#g#"}, kLegend));
  BitBlt(dc, 0, 0, 2, 1, dc, 1, 0, SRCCOPY);
  EXPECT_TRUE(PixelsMatch(ReadDC(dc), 0, 0, {"Bgg"}, kLegend));
}

TEST_F(BlitTest, MonochromeAndColourConvertThroughTheContextColours) {
  const unsigned char bits[2] = {0x40, 0};  // black, white
  HDC mono = CreateCompatibleDC(0);
  SelectObject(mono, CreateBitmap(2, 1, 1, 1, bits));
  HDC colour = Paper(2, 1);
  SetTextColor(colour, RGB(255, 0, 0));
  SetBkColor(colour, RGB(0, 0, 255));
  BitBlt(colour, 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
  EXPECT_TRUE(PixelsMatch(ReadDC(colour), 0, 0, {"AB"}, kLegend));

  // The source's background colour becomes white, every other colour black.
  HDC source = Drawn({"gA."});
  SetBkColor(source, RGB(192, 192, 192));
  HDC target = CreateCompatibleDC(0);
  SelectObject(target, CreateCompatibleBitmap(target, 3, 1));
  BitBlt(target, 0, 0, 3, 1, source, 0, 0, SRCCOPY);
  EXPECT_TRUE(PixelsMatch(ReadDC(target), 0, 0, {".##"}, kLegend));
}

TEST_F(BlitTest, ShrinkingTakesEverySourceColumnByTheModesRule) {
  // 35 columns to 30: source columns 6, 13, 20, 27 and 34 are the ones no destination column
  // picks. Row 0 is white with black at 6 and 34 and red at 7; row 1 black with white at 6
  // and blue at 13.
  std::string row0(35, '.'), row1(35, '#');
  row0[6] = row0[34] = '#';
  row0[7] = 'A';
  row1[6] = '.';
  row1[13] = 'B';
  HDC src = Drawn({row0, row1});
  struct Case {
    int mode;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // AND: the dropped black survives in columns 5 and 29, the dropped white does not.
      {BLACKONWHITE, {".....#A......................#", "##############################"}},
      // OR: the dropped white and blue survive.
      {WHITEONBLACK, {"......A.......................", "#####.#####B##################"}},
      {COLORONCOLOR, {"......A.......................", "##############################"}},
  };
  for (const Case& c : cases) {
    HDC dst = Paper(30, 2, RGB(0, 255, 0));
    if (c.mode != BLACKONWHITE) SetStretchBltMode(dst, c.mode);  // the default is AND
    EXPECT_TRUE(StretchBlt(dst, 0, 0, 30, 2, src, 0, 0, 35, 2, SRCCOPY));
    EXPECT_TRUE(PixelsMatch(ReadDC(dst), 0, 0, c.expected, kLegend)) << "mode " << c.mode;
  }
}

TEST_F(BlitTest, ShrinkingToHalfAndsEachPairOfColumns) {
  // 35 to 17: destination x takes source columns 2x and 2x + 1 (the last one 32 to 34).
  std::string row;
  for (int x = 0; x < 35; ++x) row += x % 2 ? 'm' : 'y';
  row[33] = 'B';
  HDC src = Drawn({row});
  HDC dst = Paper(17, 1);
  StretchBlt(dst, 0, 0, 17, 1, src, 0, 0, 35, 1, SRCCOPY);
  EXPECT_TRUE(PixelsMatch(ReadDC(dst), 0, 0, {"AAAAAAAAAAAAAAAA#"}, kLegend));
  SetStretchBltMode(dst, COLORONCOLOR);
  StretchBlt(dst, 0, 0, 17, 1, src, 0, 0, 35, 1, SRCCOPY);
  EXPECT_TRUE(PixelsMatch(ReadDC(dst), 0, 0, {"yyyyyyyyyyyyyyyyy"}, kLegend));
}

TEST_F(BlitTest, GrowingRepeatsPixelsAndMissingSourceLeavesTheDestination) {
  HDC src = Drawn({"ABg#"});
  HDC dst = Paper(6, 3);
  StretchBlt(dst, 0, 0, 5, 2, src, 0, 0, 2, 1, SRCCOPY);
  // Source columns 2 to 4 of which 4 does not exist: x -> 2 + x * 3 / 6.
  StretchBlt(dst, 0, 2, 6, 1, src, 2, 0, 3, 1, SRCCOPY);
  EXPECT_TRUE(PixelsMatch(ReadDC(dst), 0, 0,
                          {"AAABB.",
                           "AAABB.",
                           "gg##.."},
                          kLegend));
  EXPECT_FALSE(StretchBlt(dst, 5, 0, -5, 2, src, 0, 0, 2, 1, SRCCOPY));  // no mirroring
}

}  // namespace
}  // namespace gditest
