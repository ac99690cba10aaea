// Block copies between contexts: BitBlt and StretchBlt.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gdi/raster.h"

namespace win {
namespace {

using gdi::Canvas;
using gdi::DeviceContext;
using gdi::SourceArea;

// How a source pixel changes on its way between a monochrome and a colour bitmap.
struct Conversion {
  enum Kind { None, MonoToColour, ColourToMono } kind = None;
  std::uint32_t black = 0, white = 0;  // MonoToColour: the destination's text and background
  std::uint32_t background = 0;        // ColourToMono: the source's background becomes white

  std::uint32_t operator()(std::uint32_t p) const {
    switch (kind) {
      case MonoToColour: return p == gdi::kBlack ? black : white;
      case ColourToMono: return p == background ? gdi::kWhite : gdi::kBlack;
      default: return p;
    }
  }
};

Conversion ConversionBetween(const DeviceContext& src, const SourceArea& area,
                             const DeviceContext& dst, const Canvas& canvas) {
  Conversion c;
  if (area.monochrome && !canvas.monochrome) {
    c.kind = Conversion::MonoToColour;
    c.black = gdi::ToPixel(dst.textColor);
    c.white = gdi::ToPixel(dst.bkColor);
  } else if (!area.monochrome && canvas.monochrome) {
    c.kind = Conversion::ColourToMono;
    c.background = gdi::ToPixel(src.bkColor);
  }
  return c;
}

// Paints a block of source pixels (one per destination pixel) at `area` with the operation.
void Compose(DeviceContext& dst, Canvas& canvas, const RECT& area, std::uint8_t op,
             gdi::SourceBlock block) {
  std::uint32_t pattern = 0;
  if (gdi::RopUsesPattern(op)) {
    const gdi::Brush brush = gdi::SelectedBrush(dst);
    if (brush.style == BS_NULL) return;
    pattern = gdi::ToPixel(brush.color);
  }
  gdi::ComposeBlock(canvas, area, op, pattern, block);
}

// The contexts and surfaces of a copy; `ready` is false when there is nothing to copy.
struct CopyParties {
  DeviceContext* dst = nullptr;
  DeviceContext* src = nullptr;
  Canvas canvas;
  SourceArea area;
  bool ready = false;
};

// FALSE for a stale context; otherwise fills `parties`.
BOOL Meet(HDC dst, HDC src, CopyParties& parties) {
  parties.dst = gdi::FindDC(dst);
  parties.src = gdi::FindDC(src);
  if (parties.dst == nullptr || parties.src == nullptr) return FALSE;
  parties.canvas = gdi::CanvasOf(*parties.dst);
  parties.area = gdi::SourceOf(*parties.src);
  parties.ready = parties.canvas.surface != nullptr && parties.area.surface != nullptr;
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop) {
  const std::uint8_t op = gdi::RopIndex(rop);
  if (!gdi::RopUsesSource(op)) return PatBlt(dst, x, y, width, height, rop);
  CopyParties p;
  if (!Meet(dst, src, p)) return FALSE;
  if (!p.ready || width <= 0 || height <= 0) return TRUE;

  // Only the part of the source block that exists is copied.
  const RECT wanted{p.area.origin.x + srcX, p.area.origin.y + srcY,
                    p.area.origin.x + srcX + width, p.area.origin.y + srcY + height};
  const RECT have = core::RectIntersection(wanted, p.area.bounds);
  if (core::RectEmpty(have)) return TRUE;
  const RECT area{x + have.left - wanted.left, y + have.top - wanted.top,
                  x + have.right - wanted.left, y + have.bottom - wanted.top};
  const int w = have.right - have.left, h = have.bottom - have.top;

  const Conversion convert = ConversionBetween(*p.src, p.area, *p.dst, p.canvas);
  const bool overlap = p.area.surface == p.canvas.surface;
  gdi::SourceBlock block{p.area.surface->Row(have.top) + have.left, p.area.surface->width};
  std::vector<std::uint32_t> copy;
  if (overlap || convert.kind != Conversion::None) {
    copy.resize(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row)
      std::transform(block.pixels + static_cast<std::ptrdiff_t>(row) * block.stride,
                     block.pixels + static_cast<std::ptrdiff_t>(row) * block.stride + w,
                     copy.begin() + static_cast<std::ptrdiff_t>(row) * w, convert);
    block = {copy.data(), w};
  }
  Compose(*p.dst, p.canvas, area, op, block);
  return TRUE;
}

namespace {

// The source pixels that make one destination pixel: [first, end).
struct Span {
  int first, end;
};

// One axis of a stretch. Destination pixel i of `count` takes source pixel
// i * sourceCount / count and, when combining, those up to the next one's (at least one).
// Only destination pixels in [from, to) whose first source pixel exists are kept; the mapping
// only grows, so they are one run [begin, begin + spans.size()).
struct Axis {
  int begin = 0;
  std::vector<Span> spans;
};
struct AxisRequest {
  int count, sourceCount, sourceStart;  // sizes, and the source's first pixel
  int sourceLow, sourceHigh;            // the pixels the source has
  int from, to;                         // destination pixels worth computing (the clip)
  bool combine;
};
Axis MapAxis(const AxisRequest& r) {
  const auto at = [&](int k) {
    return r.sourceStart + static_cast<int>(static_cast<long long>(k) * r.sourceCount / r.count);
  };
  Axis axis;
  for (int i = std::max(r.from, 0); i < std::min(r.to, r.count); ++i) {
    const int first = at(i);
    if (first < r.sourceLow || first >= r.sourceHigh) {
      if (axis.spans.empty()) continue;
      break;
    }
    if (axis.spans.empty()) axis.begin = i;
    const int end = r.combine ? std::max(first + 1, at(i + 1)) : first + 1;
    axis.spans.push_back({first, std::min(end, r.sourceHigh)});
  }
  return axis;
}

}  // namespace

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
  if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return FALSE;
  if (width == srcWidth && height == srcHeight)
    return BitBlt(dst, x, y, width, height, src, srcX, srcY, rop);
  const std::uint8_t op = gdi::RopIndex(rop);
  if (!gdi::RopUsesSource(op)) return PatBlt(dst, x, y, width, height, rop);
  CopyParties p;
  if (!Meet(dst, src, p)) return FALSE;
  if (!p.ready || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;

  const int mode = p.dst->stretchMode;
  const RECT& have = p.area.bounds;
  const RECT clip = p.canvas.clip.Bounds();
  const POINT o = p.canvas.origin;
  const Axis cols = MapAxis({width, srcWidth, p.area.origin.x + srcX, have.left, have.right,
                             clip.left - o.x - x, clip.right - o.x - x,
                             mode != COLORONCOLOR && srcWidth > width});
  const Axis rows = MapAxis({height, srcHeight, p.area.origin.y + srcY, have.top, have.bottom,
                             clip.top - o.y - y, clip.bottom - o.y - y,
                             mode != COLORONCOLOR && srcHeight > height});
  if (cols.spans.empty() || rows.spans.empty()) return TRUE;

  const Conversion convert = ConversionBetween(*p.src, p.area, *p.dst, p.canvas);
  const core::Surface& source = *p.area.surface;
  const int w = static_cast<int>(cols.spans.size()), h = static_cast<int>(rows.spans.size());
  std::vector<std::uint32_t> block(static_cast<std::size_t>(w) * h);
  auto out = block.begin();
  for (const Span& row : rows.spans)
    for (const Span& col : cols.spans) {
      std::uint32_t v = convert(source.At(col.first, row.first));
      for (int sy = row.first; sy < row.end; ++sy)
        for (int sx = col.first; sx < col.end; ++sx)
          v = mode == WHITEONBLACK ? v | convert(source.At(sx, sy)) : v & convert(source.At(sx, sy));
      *out++ = v;
    }
  const RECT area{x + cols.begin, y + rows.begin, x + cols.begin + w, y + rows.begin + h};
  Compose(*p.dst, p.canvas, area, op, {block.data(), w});
  return TRUE;
}

}  // namespace win
