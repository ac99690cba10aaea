#include "base/drawing.h"

#include "base/shell_state.h"
#include "win/dialog.h"
#include "win/gdi.h"
#include "win/user.h"

using namespace win;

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
  HRGN band = CreateRectRgn(r.left - FrameBandWidth, r.top - FrameBandHeight,
                            r.right + FrameBandWidth, r.bottom + FrameBandHeight);
  FrameRgn(dc, band, drawingSet.lightGreyBrush, FrameBandWidth, FrameBandHeight);
  DeleteObject(band);
}

// The raised lines just outside the band.
void DrawOuterBevel(HDC dc, const RECT& r) {
  for (int i = 1; i <= FrameOuterLines; ++i)
    DrawTwoToneRect(dc, StockPen(WHITE_PEN), drawingSet.darkGreyPen, r.left - FrameBandWidth - i,
                    r.top - FrameBandHeight - i, r.right + FrameBandWidth - 1 + i,
                    r.bottom + FrameBandHeight - 1 + i);
}

}  // namespace

void DrawScorePanelFrame(HDC dc, const RECT& r) {
  DrawGreyBand(dc, r);
  for (int i = 0; i <= 2; ++i)
    DrawTwoToneRect(dc, drawingSet.darkGreyPen, StockPen(WHITE_PEN), r.left - 2 - i,
                    r.top - 3 - i, r.right + 2 + i, r.bottom + 3 + i);
  DrawOuterBevel(dc, r);
}

void DrawBoardFrame(HDC dc, const RECT& b) {
  DrawGreyBand(dc, b);
  DrawTwoToneRect(dc, StockPen(BLACK_PEN), StockPen(WHITE_PEN), b.left - 4, b.top - 5,
                  b.right + 4, b.bottom + 5);
  DrawOuterBevel(dc, b);
}

void ReportNoMemoryForDC() {
  MessageBox(GetFocus(), " Not Enoungh Memory For HDC ! ", nullptr, MB_OKCANCEL);
}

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
