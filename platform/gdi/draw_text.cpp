// DrawText: lines, word wrap, tabs, mnemonic prefixes, alignment in a rectangle, measuring.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/raster.h"
#include "gdi/system_font.h"
#include "gdi/text_mask.h"

namespace win {
namespace {

using gdi::PlacedChar;

// Once ReadItems has run, the layout steps index these items and no longer the caller's text, so a
// dropped "&" takes up no position and no width.
struct Item {
  unsigned char c;
  bool underline = false;
};

// "&x" underlines x, "&&" is one "&", a lone "&" at the end is dropped.
std::vector<Item> ReadItems(const char* text, int length, bool prefixes) {
  std::vector<Item> items;
  items.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (prefixes && c == '&') {
      // The increment consumes the character after the prefix as well. Without it the second "&"
      // of a pair would be read as the start of another prefix.
      if (++i == length) break;
      const auto next = static_cast<unsigned char>(text[i]);
      items.push_back({next, next != '&'});
      continue;
    }
    items.push_back({c});
  }
  return items;
}

// tabWidth is a divisor when expandTabs is set, so it must not be 0 then. maxWidth matters to word
// wrap alone.
struct Layout {
  bool expandTabs = false;
  int tabWidth = 0;
  int maxWidth = 0;
};

int Advance(const Layout& layout, const Item& item, int x) {
  // Tab stops are counted from the line's left edge, and the next one lies strictly beyond x. With
  // a tabWidth of 64, x = 70 gives (1 + 1) * 64 - 70 = 58, and x = 64 gives a full 64.
  if (layout.expandTabs && item.c == '\t') return (x / layout.tabWidth + 1) * layout.tabWidth - x;
  return gdi::SystemGlyph(item.c).advance;
}

struct Line {
  std::vector<PlacedChar> chars;
  int width = 0;
};

// Offsets start at 0 for each line, so alignment can shift the whole line later. An expanded tab
// adds width but places no character.
Line PlaceLine(const Layout& layout, const std::vector<Item>& items, std::size_t from,
               std::size_t to) {
  Line line;
  for (std::size_t i = from; i < to; ++i) {
    const int advance = Advance(layout, items[i], line.width);
    if (!(layout.expandTabs && items[i].c == '\t'))
      line.chars.push_back({items[i].c, line.width, items[i].underline});
    line.width += advance;
  }
  return line;
}

bool IsBlank(const Item& item) { return item.c == ' '; }

// Breaks one paragraph [from, to) at blanks so that each line fits the width; a word wider
// than the width keeps a line of its own. The blanks at a break belong to no line.
void WrapParagraph(const Layout& layout, const std::vector<Item>& items, std::size_t from,
                   std::size_t to, std::vector<Line>& lines) {
  // The body runs at least once, so an empty paragraph still yields an empty line and keeps its
  // height.
  std::size_t pos = from;
  do {
    int x = 0;
    std::size_t i = pos, lastBlank = to;
    for (; i < to; ++i) {
      const int advance = Advance(layout, items[i], x);
      // A blank never forces a break, and the first item is accepted whatever its width. With
      // advances of 8 and a maxWidth of 32, "aa bb" breaks at the last b (32 + 8 > 32); lastBlank
      // is 2, so the lines are "aa" and "bb".
      if (x + advance > layout.maxWidth && i > pos && !IsBlank(items[i])) break;
      if (IsBlank(items[i])) lastBlank = i;
      x += advance;
    }
    if (i == to) {
      lines.push_back(PlaceLine(layout, items, pos, to));
      return;
    }
    auto trimmed = [&](std::size_t end) {
      while (end > pos && IsBlank(items[end - 1])) --end;
      return end;
    };
    std::size_t end = lastBlank != to ? lastBlank : pos;
    // This also catches a paragraph whose blanks so far are all leading ones. Breaking there would
    // give an empty line, so the word after them is kept whole instead.
    if (trimmed(end) == pos) {  // no blank to break at: the word runs on to its end
      end = i;
      while (end < to && !IsBlank(items[end])) ++end;
    }
    lines.push_back(PlaceLine(layout, items, pos, trimmed(end)));
    // end lies beyond pos here, so each round makes progress. Blanks that reach the paragraph's
    // end finish the loop without adding an empty line.
    pos = end;
    while (pos < to && IsBlank(items[pos])) ++pos;
  } while (pos < to);
}

std::vector<Line> LayOut(const std::vector<Item>& items, UINT format, const Layout& layout) {
  std::vector<Line> lines;
  // No items means no lines, hence a height of 0.
  if (items.empty()) return lines;
  if (format & DT_SINGLELINE) {
    lines.push_back(PlaceLine(layout, items, 0, items.size()));
    return lines;
  }
  std::size_t start = 0;
  // The loop goes one step past the last item so that the end of the text closes the last line the
  // way a line break does.
  for (std::size_t i = 0; i <= items.size(); ++i) {
    const bool end = i == items.size();
    if (!end && items[i].c != '\n' && items[i].c != '\r') continue;
    if (end && start == i && i > 0) break;  // a final line break opens no new line
    if (format & DT_WORDBREAK)
      WrapParagraph(layout, items, start, i, lines);
    else
      lines.push_back(PlaceLine(layout, items, start, i));
    // CR LF counts as one break, while a CR or LF by itself also ends a line.
    if (!end && items[i].c == '\r' && i + 1 < items.size() && items[i + 1].c == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

int LineLeft(UINT format, const RECT& r, int width) {
  // DT_CENTER wins over DT_RIGHT. A line of 50 in a rectangle from 10 to 110 starts at 10 + (100 -
  // 50) / 2 = 35; one wider than the rectangle sticks out on both sides.
  if (format & DT_CENTER) return r.left + (r.right - r.left - width) / 2;
  if (format & DT_RIGHT) return r.right - width;
  return r.left;
}

int FirstLineTop(UINT format, const RECT& r) {
  // Vertical alignment applies to DT_SINGLELINE alone; otherwise lines run down from the top.
  if (!(format & DT_SINGLELINE)) return r.top;
  if (format & DT_VCENTER) return r.top + (r.bottom - r.top - gdi::kCellHeight) / 2;
  if (format & DT_BOTTOM) return r.bottom - gdi::kCellHeight;
  return r.top;
}

}  // namespace

int DrawText(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) {
  if (gdi::FindDC(dc) == nullptr || rect == nullptr) return 0;
  // A null text becomes length 0 before the test for a negative length, so strlen never sees the
  // null pointer.
  if (text == nullptr) length = 0;
  if (length < 0) length = static_cast<int>(std::strlen(text));

  const Layout layout{(format & DT_EXPANDTABS) != 0, 8 * gdi::SystemMetrics().tmAveCharWidth,
                      rect->right - rect->left};
  const std::vector<Line> lines = LayOut(ReadItems(text, length, !(format & DT_NOPREFIX)), format, layout);
  const int height = static_cast<int>(lines.size()) * gdi::kCellHeight;

  // Measuring keeps the left and top edges and returns before anything is drawn. The right edge
  // can move either way: inwards for short lines, outwards for a word wider than the rectangle.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  const RECT r = *rect;
  gdi::DrawOn(dc, [&](gdi::DeviceContext& d, gdi::Canvas& canvas) {
    // The rectangle is in the context's coordinates and the clip in the surface's, so the origin
    // is added before they are intersected.
    if (!(format & DT_NOCLIP))
      canvas.clip.Intersect(RECT{r.left + canvas.origin.x, r.top + canvas.origin.y,
                                 r.right + canvas.origin.x, r.bottom + canvas.origin.y});
    int y = FirstLineTop(format, r);
    for (const Line& line : lines) {
      const int x = LineLeft(format, r, line.width);
      // The background covers the line's own width, not the whole rectangle, and has to be filled
      // before the text or it would hide it.
      if (d.bkMode == OPAQUE)
        gdi::FillArea(canvas, {x, y, x + line.width, y + gdi::kCellHeight}, gdi::ToPixel(d.bkColor));
      gdi::PaintText(canvas, x, y, gdi::RasteriseText(line.chars), gdi::ToPixel(d.textColor));
      y += gdi::kCellHeight;
    }
  });
  return height;
}

}  // namespace win
