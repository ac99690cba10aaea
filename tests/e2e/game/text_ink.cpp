/*
 * Draws a text into an off-screen bitmap, keeps the pixels its glyphs cover and searches a
 * screenshot for the same pattern. Each drawing function converts the text to single bytes,
 * measures it, and draws it on a canvas slightly larger than the measure. The result is trimmed to
 * the ink, so a position found later is the corner of the ink and not the point where the text was
 * drawn.
 */
#include "e2e/game/text_ink.h"

#include "win/gdi.h"

namespace e2e::game {
namespace {

// The texts the game shows are Latin; Latin-1 is all of Windows-1252 they need.
std::string ToCp1252(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      // The lead byte gives the upper bits and the next byte the lower six: C3 A9 becomes (3 << 6)
      // | 0x29 = 0xE9. The result fits one byte up to U+00FF, that is for lead bytes C2 and C3.
      out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      // One mark for each byte, so a character of three bytes turns into three question marks.
      out += '?';
    }
  }
  return out;
}

// Draws with `draw` in black on white into a fresh memory picture of width x height and
// keeps the ink's box. The canvas is only as big as the text: every pixel is read back alone.
template <class Draw>
TextInk Render(int width, int height, Draw draw) {
  using namespace win;
  // An empty text measures 0 wide; the bitmap still needs at least one pixel.
  width = std::max(width, 1);
  height = std::max(height, 1);
  HDC dc = CreateCompatibleDC(HDC{});
  HBITMAP picture = CreateBitmap(width, height, 1, 32, nullptr);
  HBITMAP old = SelectObject(dc, picture);
  RECT all{0, 0, width, height};
  // A bitmap created without bits has undefined contents, and anything not white would count as
  // ink.
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, HFONT(GetStockObject(SYSTEM_FONT)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  draw(dc);
  // Start values that any ink pixel replaces; right stays -1 only if nothing was drawn.
  int left = width, top = height, right = -1, bottom = -1;
  std::vector<bool> ink(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
        ink[static_cast<std::size_t>(y) * width + x] = true;
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
    }
  }
  // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  TextInk text;
  // No ink, as for an empty text or one of blanks only: the result keeps width 0, which FindText
  // turns down.
  if (right < 0) return text;
  text.width = right - left + 1;
  text.height = bottom - top + 1;
  // Copies only the box, row by row, in the order TextInk::At expects. Ink from column 2 to 5
  // gives a width of 4.
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) text.ink.push_back(ink[static_cast<std::size_t>(y) * width + x]);
  }
  return text;
}

// What a measure needs: a memory context with the system font.
template <class Measure>
auto Measured(Measure measure) {
  using namespace win;
  HDC dc = CreateCompatibleDC(HDC{});
  SelectObject(dc, HFONT(GetStockObject(SYSTEM_FONT)));
  auto result = measure(dc);
  DeleteDC(dc);
  return result;
}

// Width in the low word, height in the high word.
win::DWORD Extent(const std::string& cp1252) {
  return Measured([&](win::HDC dc) {
    return win::GetTextExtent(dc, cp1252.c_str(), static_cast<int>(cp1252.size()));
  });
}

bool Inside(const Image& picture, int x, int y) { return picture.Contains(x, y); }

// The box itself is read without a bounds check, so the caller must keep it inside the picture, as
// FindText does.
bool MatchesAt(const Image& picture, const TextInk& text, const TextLook& look, int ox, int oy) {
  for (int y = 0; y < text.height; ++y) {
    for (int x = 0; x < text.width; ++x) {
      const std::uint32_t seen = picture.At(ox + x, oy + y);
      if (text.At(x, y)) {
        if (seen != look.ink) return false;
      } else if (look.background ? seen != *look.background : seen == look.ink) {
        return false;
      }
    }
  }
  // Ink in the ring around the box means the text goes on or something touches it, so a longer
  // text does not pass for a shorter one. Ring pixels beyond the picture are skipped, and a text
  // at the very edge can still match.
  for (int y = -look.margin; y < text.height + look.margin; ++y) {
    for (int x = -look.margin; x < text.width + look.margin; ++x) {
      if (x >= 0 && y >= 0 && x < text.width && y < text.height) continue;
      if (Inside(picture, ox + x, oy + y) && picture.At(ox + x, oy + y) == look.ink) return false;
    }
  }
  return true;
}

}  // namespace

Image TextInk::Picture() const {
  Image image = Image::Filled(std::max(width, 1), std::max(height, 1), 0xFFFFFF);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (At(x, y)) image.Set(x, y, 0x000000);
    }
  }
  return image;
}

TextInk RenderLine(const std::string& utf8) {
  const std::string text = ToCp1252(utf8);
  const int length = static_cast<int>(text.size());
  const win::DWORD extent = Extent(text);
  // The 4 spare pixels leave room for glyphs that reach past their measured size.
  return Render(win::LOWORD(extent) + 4, win::HIWORD(extent) + 4,
                [&](win::HDC dc) { win::TextOut(dc, 0, 0, text.c_str(), length); });
}

TextInk RenderLineWithCaret(const std::string& utf8) {
  const std::string text = ToCp1252(utf8);
  const int length = static_cast<int>(text.size());
  const win::DWORD extent = Extent(text);
  const int width = win::LOWORD(extent), height = win::HIWORD(extent);
  return Render(width + 4, height + 4, [&](win::HDC dc) {
    win::TextOut(dc, 0, 0, text.c_str(), length);
    // The caret is drawn in the text's black and becomes part of the ink. It therefore also fixes
    // the width of trailing blanks, which RenderLine trims away.
    const win::RECT caret{width, 0, width + 1, height};
    win::FillRect(dc, &caret, win::HBRUSH(win::GetStockObject(win::BLACK_BRUSH)));
  });
}

int LineWidth(const std::string& utf8) {
  return win::LOWORD(Extent(ToCp1252(utf8)));
}

TextInk RenderWrapped(const std::string& utf8, int width) {
  const std::string text = ToCp1252(utf8);
  // DT_CALCRECT only measures: nothing is drawn, and the return value is the height of the wrapped
  // text.
  const int height = Measured([&](win::HDC dc) {
    win::RECT box{0, 0, width, 0};
    return win::DrawText(dc, text.c_str(), -1, &box, win::DT_WORDBREAK | win::DT_CALCRECT);
  });
  return Render(width + 4, height + 4, [&](win::HDC dc) {
    win::RECT box{0, 0, width, height + 4};
    win::DrawText(dc, text.c_str(), -1, &box, win::DT_WORDBREAK);
  });
}

std::optional<Point> FindText(const Image& picture, const TextInk& text, const TextLook& look, Rect area) {
  if (text.width == 0) return std::nullopt;
  const int left = std::max(area.x, 0), top = std::max(area.y, 0);
  // The last corner at which the text still fits: an area from 10, 100 wide, and a text 30 wide
  // give 80, covering columns 80 to 109. If the text is too big, the limit falls below the start
  // and the loop does not run.
  const int right = std::min(area.x + area.width, picture.width) - text.width;
  const int bottom = std::min(area.y + area.height, picture.height) - text.height;
  // Row by row from the top, so the topmost match wins, and the leftmost within its row.
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (MatchesAt(picture, text, look, x, y)) return Point{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace e2e::game
