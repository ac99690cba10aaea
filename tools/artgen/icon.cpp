// The program's icon (two tiles, one turned up) and the board's pointing-hand cursor.
#include "artwork.h"

namespace artgen {
namespace {

// Coverage starts out Black and counts as clear wherever it is still 0, so this depends on Black
// being colour 0. A separate canvas is needed because the picture itself contains black that must
// stay opaque.
std::vector<bool> ClearWhere(const Canvas& coverage) {
  std::vector<bool> clear(coverage.Pixels().size());
  for (std::size_t i = 0; i < clear.size(); ++i) clear[i] = coverage.Pixels()[i] == 0;
  return clear;
}

// A small raised tile of `size` pixels at (x, y), with a black outline so it holds its own on any
// desktop.
void SmallTile(Canvas& c, Canvas& coverage, int x, int y, int size) {
  c.Fill(Box(x, y, x + size, y + size), Black);
  // Each box leaves a strip of the one before: dark grey at the right and bottom, white at the
  // left and top.
  c.Fill(Box(x + 1, y + 1, x + size - 1, y + size - 1), DarkGrey);
  c.Fill(Box(x + 1, y + 1, x + size - 2, y + size - 2), White);
  c.Fill(Box(x + 2, y + 2, x + size - 2, y + size - 2), LightGrey);
  coverage.Fill(Box(x, y, x + size, y + size), White);
}

}  // namespace

Sprite DrawIcon(const Canvas&, const Canvas&) {
  Canvas icon(32, 32, Black), coverage(32, 32, Black);
  SmallTile(icon, coverage, 1, 1, 21);
  const Shape panel = Box(5, 5, 19, 19);
  icon.Fill(panel, DarkCyan);
  for (double d = -16; d <= 16; d += 6) {
    icon.Fill(panel & Capsule({12 + d - 10, 2}, {12 + d + 10, 22}, 0.5), Cyan);
    icon.Fill(panel & Capsule({12 + d + 10, 2}, {12 + d - 10, 22}, 0.5), Cyan);
  }
  // Drawn after the first tile's pattern because it covers that tile's lower right part; it spans
  // 10 to 32, up to the canvas edge.
  SmallTile(icon, coverage, 10, 10, 22);
  icon.Draw(Polygon(StarPoints({21, 21.5}, 8.5, 3.6, 5, 0)), Yellow);
  return {icon, ClearWhere(coverage)};
}

Sprite DrawCursor() {
  Canvas hand(32, 32, Black), coverage(32, 32, Black);
  const Shape finger = Capsule({10.5, 5}, {10.5, 16}, 2.5);
  const Shape knuckles = Capsule({15.5, 13}, {15.5, 16}, 2.3) | Capsule({20, 14}, {20, 17}, 2.3) |
                         Capsule({24.3, 15}, {24.3, 18}, 2.2);
  const Shape palm = Box(8, 15, 26.5, 26) | (Circle({17, 25}, 9.5) & Box(8, 15, 27, 29));
  const Shape thumb = Capsule({4.5, 16}, {9, 23}, 2.3);
  const Shape cuff = Box(10, 28, 25, 31);
  const Shape all = finger | knuckles | palm | thumb | cuff;
  // The edge must be White too, since a black one would read as clear and cut the hand's outline
  // away.
  coverage.Draw(all, White, White);
  hand.Draw(all, White);
  hand.Outline(knuckles);
  // Drawn again so that the finger lies in front of the knuckle outlines.
  hand.Draw(finger, White);
  hand.Fill(Box(10, 27, 25, 28), Black);
  return {hand, ClearWhere(coverage)};
}

}  // namespace artgen
