// Pixels, lines, rectangles, fills and regions.
#include <algorithm>
#include <cstdlib>

#include "gdi/raster.h"

namespace win {
namespace {

using gdi::Canvas;
using gdi::DeviceContext;

// x and y are context coordinates, while the clip, like the surface, counts from the surface's
// corner, so the origin is added before the test.
bool InsideClip(const Canvas& canvas, int x, int y) {
  return canvas.surface && canvas.clip.Contains(x + canvas.origin.x, y + canvas.origin.y);
}

// The brush's pixel, or false for a hollow brush, which paints nothing.
bool BrushPixel(const gdi::Brush& brush, std::uint32_t& pixel) {
  if (brush.style == BS_NULL) return false;
  pixel = gdi::ToPixel(brush.color);
  return true;
}

// Bresenham from (x0, y0) towards (x1, y1), the end point left out.
void DrawLine(Canvas& canvas, int x0, int y0, int x1, int y1, std::uint32_t pixel) {
  if (x0 == x1 && y0 == y1) return;
  // Straight lines, the common case, are one block: [first, last) along their axis.
  auto span = [](int from, int to, int& first, int& last) {
    // The start pixel stays in and the end pixel out in either direction: from 2 to 5 gives [2,
    // 5), and from 5 to 2 gives [3, 6), which paints 5, 4 and 3.
    first = from < to ? from : to + 1;
    last = from < to ? to : from + 1;
  };
  int first, last;
  if (y0 == y1) {
    span(x0, x1, first, last);
    gdi::FillArea(canvas, {first, y0, last, y0 + 1}, pixel);
    return;
  }
  if (x0 == x1) {
    span(y0, y1, first, last);
    gdi::FillArea(canvas, {x0, first, x0 + 1, last}, pixel);
    return;
  }
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  // dy is negative, so error gains dx on a y step and loses |dy| on an x step. From (0, 0) to (3,
  // 1), error starts at 2 and the loop paints (0, 0), (1, 0) and (2, 1), then stops on reaching
  // (3, 1) unpainted.
  for (int x = x0, y = y0; x != x1 || y != y1;) {
    gdi::FillArea(canvas, {x, y, x + 1, y + 1}, pixel);
    // Taken once, before error changes, so that both tests judge the same point; when both hold,
    // the step is diagonal.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void FillWithBrush(Canvas& canvas, const RECT& r, const gdi::Brush& brush) {
  std::uint32_t pixel;
  if (BrushPixel(brush, pixel)) gdi::FillArea(canvas, r, pixel);
}

// The side strips leave out the top and bottom rows, which already hold the corners. A rectangle 4
// wide and 3 high gets rows 0 and 2 in full and one pixel at each end of row 1.
void FrameWithBrush(Canvas& canvas, const RECT& r, const gdi::Brush& brush) {
  if (core::RectEmpty(r)) return;
  FillWithBrush(canvas, {r.left, r.top, r.right, r.top + 1}, brush);
  FillWithBrush(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, brush);
  FillWithBrush(canvas, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush);
  FillWithBrush(canvas, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush);
}

// The brush is looked up before the context, so a bad handle of either kind gives FALSE. A hollow
// brush is a valid one: the call paints nothing and still returns TRUE.
template <class Draw>
int WithBrush(HDC dc, HBRUSH brush, Draw draw) {
  const gdi::Brush* b = gdi::FindAs<gdi::Brush>(HGDIOBJ(brush));
  if (b == nullptr) return FALSE;
  return gdi::DrawOn(dc, [&](DeviceContext&, Canvas& canvas) { draw(canvas, *b); });
}

// Resolves the region first and leaves the brush and the context to WithBrush, so draw runs only
// when all three handles are good.
template <class Draw>
BOOL WithRegion(HDC dc, HRGN region, HBRUSH brush, Draw draw) {
  const core::Region* r = gdi::FindAs<gdi::RegionObject>(HGDIOBJ(region));
  if (r == nullptr) return FALSE;
  return WithBrush(dc, brush, [&](Canvas& canvas, const gdi::Brush& b) { draw(canvas, *r, b); });
}

}  // namespace

// Returns the colour painted, which on a monochrome canvas is black or white rather than the one
// asked for. CLR_INVALID stands for a stale context, one without a surface, and a point outside
// the clip, since the lambda then leaves result alone.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  COLORREF result = CLR_INVALID;
  gdi::DrawOn(dc, [&](DeviceContext&, Canvas& canvas) {
    if (!InsideClip(canvas, x, y)) return;
    std::uint32_t pixel = gdi::ToPixel(color & 0xFFFFFF);
    if (canvas.monochrome) pixel = gdi::MonoPixel(pixel);
    gdi::FillArea(canvas, {x, y, x + 1, y + 1}, pixel);
    result = gdi::ToColorRef(pixel);
  });
  return result;
}

// The clip limits reading as well as drawing: a pixel that exists on the surface but lies outside
// the clip gives CLR_INVALID.
COLORREF GetPixel(HDC dc, int x, int y) {
  COLORREF result = CLR_INVALID;
  gdi::DrawOn(dc, [&](DeviceContext&, Canvas& canvas) {
    if (InsideClip(canvas, x, y))
      result = gdi::ToColorRef(canvas.surface->At(x + canvas.origin.x, y + canvas.origin.y));
  });
  return result;
}

// Returns the old position with x in the low word and y in the high word, each cut to 16 bits, so
// an old x of -1 comes back as 0xFFFF.
DWORD MoveTo(HDC handle, int x, int y) {
  DeviceContext* dc = gdi::FindDC(handle);
  if (dc == nullptr) return 0;
  const POINT old = dc->position;
  dc->position = {x, y};
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y)));
}

BOOL LineTo(HDC dc, int x, int y) {
  DeviceContext* context = gdi::FindDC(dc);
  if (context == nullptr) return FALSE;
  const POINT from = context->position;
  // The position moves even when the pen is PS_NULL or there is no surface, so a chain of LineTo
  // calls keeps its shape. The end point left out here is the first pixel of the next line, so a
  // joint is not painted twice.
  context->position = {x, y};
  return gdi::DrawOn(dc, [&](DeviceContext& d, Canvas& canvas) {
    const gdi::Pen pen = gdi::SelectedPen(d);
    if (pen.style != PS_NULL) DrawLine(canvas, from.x, from.y, x, y, gdi::ToPixel(pen.color));
  });
}

// The corners may come in any order; after sorting, right and bottom are exclusive. For 0, 0, 10,
// 10 the outline takes rows and columns 0 and 9 and the brush fills 1 to 8; with a PS_NULL pen the
// brush fills 0 to 8.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  const RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right),
               std::max(top, bottom)};
  return gdi::DrawOn(dc, [&](DeviceContext& d, Canvas& canvas) {
    const gdi::Pen pen = gdi::SelectedPen(d);
    const gdi::Brush brush = gdi::SelectedBrush(d);
    if (pen.style == PS_NULL) {
      // As documented for the environment: without an outline the fill is a pixel smaller.
      FillWithBrush(canvas, {r.left, r.top, r.right - 1, r.bottom - 1}, brush);
      return;
    }
    FrameWithBrush(canvas, r, gdi::Brush{BS_SOLID, pen.color});
    FillWithBrush(canvas, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, brush);
  });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (rect == nullptr) return FALSE;
  return WithBrush(dc, brush, [&](Canvas& c, const gdi::Brush& b) { FillWithBrush(c, *rect, b); });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (rect == nullptr) return FALSE;
  return WithBrush(dc, brush, [&](Canvas& c, const gdi::Brush& b) { FrameWithBrush(c, *rect, b); });
}

// kOpDstInvert reads neither source nor pattern, so the 0 passed as pattern has no effect.
// Inverting the same rectangle again brings the old pixels back.
void InvertRect(HDC dc, const RECT* rect) {
  if (rect == nullptr) return;
  gdi::DrawOn(dc, [&](DeviceContext&, Canvas& canvas) {
    gdi::ComposeBlock(canvas, *rect, gdi::kOpDstInvert, 0);
  });
}

void DrawFocusRect(HDC dc, const RECT* rect) {
  if (rect == nullptr || core::RectEmpty(*rect)) return;
  const RECT r = *rect;
  gdi::DrawOn(dc, [&](DeviceContext&, Canvas& canvas) {
    auto dot = [&](int x, int y) {
      // Which pixels get a dot depends on their coordinates alone, so a second call with the same
      // rectangle inverts the same dots and removes the focus mark.
      if (((x + y) & 1) == 0) gdi::ComposeBlock(canvas, {x, y, x + 1, y + 1}, gdi::kOpDstInvert, 0);
    };
    for (int x = r.left; x < r.right; ++x) {
      dot(x, r.top);
      // In a rectangle one row high both edges are the same row, and a second inversion would wipe
      // out the first.
      if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The corners belong to the rows drawn above; taking them again here would invert them back.
    // The test on r.right guards a rectangle one column wide in the same way.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
      dot(r.left, y);
      if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
  });
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  const std::uint8_t op = gdi::RopIndex(rop);
  // There is no source to read here, so an operation such as SRCCOPY (0xCC) is refused.
  if (gdi::RopUsesSource(op)) return FALSE;
  // A negative size extends left or up from the point: x = 10 with width = -4 covers columns 6 to
  // 9.
  const RECT r{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
               std::max(y, y + height)};
  return gdi::DrawOn(dc, [&](DeviceContext& d, Canvas& canvas) {
    std::uint32_t pattern = 0;
    // BrushPixel has to run first, because it also fills in pattern. A hollow brush stops only
    // operations that need the pattern; WHITENESS still paints, with pattern left at 0.
    if (!BrushPixel(gdi::SelectedBrush(d), pattern) && gdi::RopUsesPattern(op)) return;
    gdi::ComposeBlock(canvas, r, op, pattern);
  });
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  return WithRegion(dc, region, brush, [](Canvas& c, const core::Region& r, const gdi::Brush& b) {
    for (const RECT& part : r.Rects()) FillWithBrush(c, part, b);
  });
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
  return WithRegion(dc, region, brush, [&](Canvas& c, const core::Region& r, const gdi::Brush& b) {
    // The inside is what stays of the region when it is shifted by the band's size in each of
    // the four directions; the frame is the rest.
    core::Region inside = r;
    // For a 10 x 10 region with width 2 and height 1, the shifts leave columns 2 to 7 and rows 1
    // to 8 as the inside. Each shift starts from the whole region, not from the shrinking inside.
    // Where the region is no wider than twice the band the inside is empty, and all of it is
    // painted.
    for (const POINT shift : {POINT{width, 0}, POINT{-width, 0}, POINT{0, height}, POINT{0, -height}}) {
      core::Region moved = r;
      moved.Offset(shift.x, shift.y);
      inside.Intersect(moved);
    }
    core::Region band = r;
    band.Subtract(inside);
    for (const RECT& part : band.Rects()) FillWithBrush(c, part, b);
  });
}

}  // namespace win
