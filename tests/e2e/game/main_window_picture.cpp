/*
 * Builds the expected client area in layers, each painted over the one before: the tiled pattern,
 * then for each child a grey band, its inner outline and its raised outer edge. The order matters
 * because the outlines inside the band would vanish if the band came later. Coordinates start at
 * the client origin, without the menu band of the X window.
 */
#include "e2e/game/main_window_picture.h"

namespace e2e::game {
namespace {

// Pixels outside the image are dropped, so outlines may run over its edge.
void Plot(Image& image, int x, int y, std::uint32_t colour) {
  if (image.Contains(x, y)) image.Set(x, y, colour);
}

// The band between the outer rectangle (left, top, right, bottom exclusive) and the one 10
// pixels in at the sides and 11 at the top and bottom.
void GreyBand(Image& image, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const bool inner = x >= left + 10 && x < right - 10 && y >= top + 11 && y < bottom - 11;
      if (!inner) Plot(image, x, y, LightGrey);
    }
  }
}

void RaisedOuterBevel(Image& image, const Box& b) {
  for (int i = 1; i <= 3; ++i) {
    // The band's last painted column is right + 9, because its right edge is exclusive; adding i
    // puts the three rings 1, 2 and 3 pixels outside it.
    DrawTwoToneRect(image, White, DarkGrey, b.left - 10 - i, b.top - 11 - i, b.right + 9 + i, b.bottom + 10 + i);
  }
}

}  // namespace

void DrawTwoToneRect(Image& image, std::uint32_t topLeft, std::uint32_t bottomRight, int left, int top, int right,
                     int bottom) {
  for (int x = left; x <= right; ++x) Plot(image, x, top, topLeft);
  for (int y = top; y < bottom; ++y) Plot(image, left, y, topLeft);
  for (int x = left; x < right; ++x) Plot(image, x, bottom, bottomRight);
  for (int y = top + 1; y <= bottom; ++y) Plot(image, right, y, bottomRight);
}

Image ExpectedMainWindow(const GameGeometry& geometry, const Image& pattern) {
  Image image = Image::Filled(geometry.ClientWidth(), geometry.ClientHeight(), 0);
  for (int y = 0; y < image.height; ++y) {
    // The remainders repeat the pattern from the origin, so it must be at least one pixel wide and
    // high.
    for (int x = 0; x < image.width; ++x) image.Set(x, y, pattern.At(x % pattern.width, y % pattern.height));
  }
  const Box panel = geometry.PanelBox();
  GreyBand(image, panel.left - 10, panel.top - 11, panel.right + 10, panel.bottom + 11);
  for (int i = 0; i <= 2; ++i) {
    // Dark above and light below makes these three rings look sunken; they lie 2 to 4 pixels from
    // the panel's sides, within the band.
    DrawTwoToneRect(image, DarkGrey, White, panel.left - 2 - i, panel.top - 3 - i, panel.right + 2 + i,
                    panel.bottom + 3 + i);
  }
  RaisedOuterBevel(image, panel);
  const Box board = geometry.BoardBox();
  GreyBand(image, board.left - 10, board.top - 11, board.right + 10, board.bottom + 11);
  DrawTwoToneRect(image, Black, White, board.left - 4, board.top - 5, board.right + 4, board.bottom + 5);
  RaisedOuterBevel(image, board);
  return image;
}

}  // namespace e2e::game
