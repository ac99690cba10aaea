/*
 * Draws the frames around the score panel and the board from grey bands and one-pixel outlines,
 * and copies bitmaps to a device context singly or in a grid. In each frame the band is filled
 * first, because the inner edge lines lie on top of it. A white pen at the top left with a dark
 * one at the bottom right looks raised, the reverse sunken. The grey pens and the brush come from
 * the shared drawingSet, which must be loaded before a frame is drawn.
 */
#include "base/drawing.h"

#include "base/shell_state.h"
#include "win/dialog.h"
#include "win/gdi.h"
#include "win/user.h"

using namespace win;

// One path runs from the top right corner anticlockwise back to it. LineTo leaves out its end
// pixel, so the bottom left corner takes the second pen and the top right keeps the first. The
// right column and the bottom row are drawn too.
void DrawTwoToneRect(HDC dc, HPEN penTopLeft, HPEN penBottomRight, int left, int top,
                     int right, int bottom) {
  HPEN previous = SelectObject(dc, penTopLeft);
  MoveTo(dc, right, top);
  LineTo(dc, left, top);
  LineTo(dc, left, bottom);
  SelectObject(dc, penBottomRight);
  LineTo(dc, right, bottom);
  LineTo(dc, right, top);
  SelectObject(dc, previous);
}

namespace {

HPEN StockPen(int index) { return HPEN(GetStockObject(index)); }

void DrawGreyBand(HDC dc, const RECT& r) {
  // A region leaves out its right and bottom edges: with r.right at 100 it ends before 110, so the
  // band fills 100 to 109 and the outer lines take 110 to 112.
  HRGN band = CreateRectRgn(r.left - FrameBandWidth, r.top - FrameBandHeight,
                            r.right + FrameBandWidth, r.bottom + FrameBandHeight);
  FrameRgn(dc, band, drawingSet.lightGreyBrush, FrameBandWidth, FrameBandHeight);
  DeleteObject(band);
}

// `count` outlines, the first on (left, top, right, bottom), each next one a pixel further out.
void DrawNestedOutlines(HDC dc, HPEN penTopLeft, HPEN penBottomRight, int left, int top,
                        int right, int bottom, int count) {
  for (int i = 0; i < count; ++i)
    DrawTwoToneRect(dc, penTopLeft, penBottomRight, left - i, top - i, right + i, bottom + i);
}

// The raised lines just outside the band.
void DrawOuterBevel(HDC dc, const RECT& r) {
  DrawNestedOutlines(dc, StockPen(WHITE_PEN), drawingSet.darkGreyPen, r.left - FrameBandWidth - 1,
                     r.top - FrameBandHeight - 1, r.right + FrameBandWidth,
                     r.bottom + FrameBandHeight, FrameOuterLines);
}

}  // namespace

void DrawScorePanelFrame(HDC dc, const RECT& r) {
  DrawGreyBand(dc, r);
  DrawNestedOutlines(dc, drawingSet.darkGreyPen, StockPen(WHITE_PEN), r.left - 2, r.top - 3,
                     r.right + 2, r.bottom + 3, 3);
  DrawOuterBevel(dc, r);
}

void DrawBoardFrame(HDC dc, const RECT& b) {
  DrawGreyBand(dc, b);
  DrawTwoToneRect(dc, StockPen(BLACK_PEN), StockPen(WHITE_PEN), b.left - 4, b.top - 5,
                  b.right + 4, b.bottom + 5);
  DrawOuterBevel(dc, b);
}

namespace {

constexpr int NarrowBand = NarrowFrameReach - 2;

// The band covers the columns and rows from the child's outside edge to NarrowBand beyond.
void DrawNarrowBandAndBevel(HDC dc, const RECT& r) {
  // The extra 1 keeps the band off the child: with r.right at 100 it fills 101 to 105, and the two
  // raised lines take 106 and 107.
  HRGN band = CreateRectRgn(r.left - NarrowBand, r.top - NarrowBand, r.right + 1 + NarrowBand,
                            r.bottom + 1 + NarrowBand);
  FrameRgn(dc, band, drawingSet.lightGreyBrush, NarrowBand, NarrowBand);
  DeleteObject(band);
  DrawNestedOutlines(dc, StockPen(WHITE_PEN), drawingSet.darkGreyPen, r.left - NarrowBand - 1,
                     r.top - NarrowBand - 1, r.right + NarrowBand + 1, r.bottom + NarrowBand + 1,
                     2);
}

}  // namespace

void DrawNarrowScorePanelFrame(HDC dc, const RECT& r) {
  DrawNarrowBandAndBevel(dc, r);
  DrawNestedOutlines(dc, drawingSet.darkGreyPen, StockPen(WHITE_PEN), r.left - 1, r.top - 1,
                     r.right + 1, r.bottom + 1, 2);
}

void DrawNarrowBoardFrame(HDC dc, const RECT& b) {
  DrawNarrowBandAndBevel(dc, b);
  DrawTwoToneRect(dc, StockPen(BLACK_PEN), StockPen(WHITE_PEN), b.left - 2, b.top - 2,
                  b.right + 2, b.bottom + 2);
}

void ReportNoMemoryForDC() {
  MessageBox(GetFocus(), " Not Enoungh Memory For HDC ! ", nullptr, MB_OKCANCEL);
}

// Returns 0 only when no memory context could be made; the result of BitBlt is not looked at.
int BlitBitmap(HDC dc, int x, int y, HBITMAP bitmap, DWORD rop) {
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) {
    ReportNoMemoryForDC();
    return 0;
  }
  SelectObject(memory, bitmap);
  BITMAP info;
  GetObject(bitmap, sizeof info, &info);
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, rop);
  DeleteDC(memory);
  return 1;
}

// Only the area's left and top are used; columns and rows set the extent, whatever its right and
// bottom say. With a bitmap 32 wide and area.left at 10, column 2 starts at 74.
void TileBitmapArea(HDC dc, HBITMAP bitmap, const RECT& area, DWORD rop, int columns,
                    int rows) {
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP previous = SelectObject(memory, bitmap);
  BITMAP info;
  GetObject(bitmap, sizeof info, &info);
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j)
      BitBlt(dc, area.left + i * info.bmWidth, area.top + j * info.bmHeight, info.bmWidth,
             info.bmHeight, memory, 0, 0, rop);
  SelectObject(memory, previous);
  DeleteDC(memory);
}
