// One line of text: TextOut, its measure and metrics, and GrayString.
#include <cstring>

#include "gdi/raster.h"
#include "gdi/system_font.h"
#include "gdi/text_mask.h"

namespace win {
namespace {

using gdi::Canvas;
using gdi::DeviceContext;

// Where the cell's top-left corner goes for a text of `width` at (x, y).
POINT AlignedCell(UINT align, int x, int y, int width) {
  // TA_CENTER contains the bit of TA_RIGHT, so it serves as the mask for both, and the masked
  // value has to be compared whole. TA_BASELINE does the same for TA_BOTTOM below.
  switch (align & TA_CENTER) {
    case TA_CENTER: x -= width / 2; break;
    case TA_RIGHT: x -= width; break;
    default: break;
  }
  // With y = 100 the cell's top goes to 87 for TA_BASELINE and to 84 for TA_BOTTOM.
  switch (align & TA_BASELINE) {
    case TA_BASELINE: y -= gdi::kAscent; break;
    case TA_BOTTOM: y -= gdi::kCellHeight; break;
    default: break;
  }
  return {x, y};
}

}  // namespace

// There is a single font, so the context is only checked and does not affect the result.
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  if (gdi::FindDC(dc) == nullptr || metrics == nullptr) return FALSE;
  *metrics = gdi::SystemMetrics();
  return TRUE;
}

// Width in the low word, height in the high word. An empty text still has the height of 16, so a
// result of 0 means failure.
DWORD GetTextExtent(HDC dc, LPCSTR text, int length) {
  if (gdi::FindDC(dc) == nullptr || (text == nullptr && length > 0)) return 0;
  const int width = length > 0 ? gdi::TextWidth(text, length) : 0;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(width), gdi::kCellHeight));
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
  if (length < 0 || (text == nullptr && length > 0)) return FALSE;
  return gdi::DrawOn(dc, [&](DeviceContext& d, Canvas& canvas) {
    const int width = gdi::TextWidth(text, length);
    POINT at{x, y};
    // With TA_UPDATECP the x and y arguments are ignored: the text starts at the current position,
    // which then moves right by the text's width, so the next call continues the line.
    if (d.textAlign & TA_UPDATECP) {
      at = d.position;
      d.position.x += width;
    }
    const POINT cell = AlignedCell(d.textAlign, at.x, at.y, width);
    // The background has to go down before the ink. It covers the cell only, the sum of the
    // advances by 16 rows, so ink that reaches outside the cell has none behind it.
    if (d.bkMode == OPAQUE)
      gdi::FillArea(canvas, {cell.x, cell.y, cell.x + width, cell.y + gdi::kCellHeight},
                    gdi::ToPixel(d.bkColor));
    gdi::PaintText(canvas, cell.x, cell.y, gdi::RasteriseText(gdi::PlaceRun(text, length)),
                   gdi::ToPixel(d.textColor));
  });
}

namespace {

// What an output function drew into a white scratch bitmap of width x height: the ink is
// whatever is not white. Empty when the function refuses or no scratch bitmap can be made.
bool RunOutputFunction(HDC dc, GRAYSTRINGPROC output, LPARAM data, int length, int width,
                       int height, gdi::TextMask& mask) {
  HDC scratch = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  bool ok = false;
  if (scratch && bitmap) {
    HBITMAP old = SelectObject(scratch, bitmap);
    // The bitmap has to start out white, since any other colour is read as ink afterwards.
    PatBlt(scratch, 0, 0, width, height, WHITENESS);
    ok = output(scratch, data, length) != FALSE;
    mask = {0, 0, width, height, {}};
    mask.ink.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        mask.ink[static_cast<std::size_t>(y) * width + x] =
            GetPixel(scratch, x, y) != RGB(255, 255, 255);
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(scratch, old);
  }
  DeleteDC(scratch);
  DeleteObject(bitmap);
  return ok;
}

}  // namespace

BOOL GrayString(HDC dc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int length, int x,
                int y, int width, int height) {
  if (gdi::FindDC(dc) == nullptr) return FALSE;
  COLORREF colour = RGB(0, 0, 0);
  if (brush) {
    const gdi::Brush* b = gdi::FindAs<gdi::Brush>(HGDIOBJ(brush));
    if (b == nullptr) return FALSE;
    // A hollow brush counts as success with nothing to draw, and the output function is not
    // called.
    if (b->style == BS_NULL) return TRUE;
    colour = b->color;
  }
  gdi::TextMask mask;
  if (output != nullptr) {
    // The scratch bitmap takes its size from the caller, so an output function needs both
    // measures; without one they may be 0, and the text's own size is used.
    if (width <= 0 || height <= 0) return FALSE;
    if (!RunOutputFunction(dc, output, data, length, width, height, mask)) return FALSE;
  } else {
    // Without an output function, data is itself the pointer to the text, and a length of 0 or
    // less means up to its NUL.
    const auto* text = reinterpret_cast<LPCSTR>(data);
    if (text == nullptr) return FALSE;
    if (length <= 0) length = static_cast<int>(std::strlen(text));
    mask = gdi::RasteriseText(gdi::PlaceRun(text, length));
  }
  // The mask is thinned for the same x and y it is painted at, so neighbouring greyed texts share
  // one pattern.
  gdi::KeepCheckerboard(mask, x, y);
  return gdi::DrawOn(dc, [&](DeviceContext&, Canvas& canvas) {
    // A given size limits the greyed area, as the environment's does.
    if (width > 0 && height > 0) {
      // The clip is held in surface coordinates, so the origin is added here, while PaintText
      // below takes x and y as they are.
      canvas.clip.Intersect(RECT{x + canvas.origin.x, y + canvas.origin.y,
                                 x + width + canvas.origin.x, y + height + canvas.origin.y});
    }
    gdi::PaintText(canvas, x, y, mask, gdi::ToPixel(colour));
  });
}

}  // namespace win
