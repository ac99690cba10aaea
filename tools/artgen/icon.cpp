// The program's icon (two tiles, one turned up) and the board's pointing-hand cursor.
#include <algorithm>
#include <cmath>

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
// desktop; its lines are `line` pixels thick.
void SmallTile(Canvas& c, Canvas& coverage, int x, int y, int size, int line) {
  c.Fill(Box(x, y, x + size, y + size), Black);
  c.Fill(Box(x + line, y + line, x + size - line, y + size - line), DarkGrey);
  c.Fill(Box(x + line, y + line, x + size - 2 * line, y + size - 2 * line), White);
  c.Fill(Box(x + 2 * line, y + 2 * line, x + size - 2 * line, y + size - 2 * line), LightGrey);
  coverage.Fill(Box(x, y, x + size, y + size), White);
}

}  // namespace

// Laid out on 32 pixels and drawn at the size asked for, so a large icon has fine lines of its
// own instead of the 32-pixel one's pixels blown up, and a small one keeps its outlines.
Sprite DrawIcon(int size) {
  const double k = size / 32.0;
  const int line = std::max(1, int(std::lround(k)));
  auto at = [&](double v) { return int(std::lround(v * k)); };
  Canvas icon(size, size, Black), coverage(size, size, Black);
  SmallTile(icon, coverage, at(1), at(1), at(21), line);
  const Shape panel = Box(at(5), at(5), at(19), at(19));
  icon.Fill(panel, DarkCyan);
  const double half = std::max(0.5, 0.5 * k);
  for (double d = -16; d <= 16; d += 6) {
    icon.Fill(panel & Capsule({(12 + d - 10) * k, 2 * k}, {(12 + d + 10) * k, 22 * k}, half), Cyan);
    icon.Fill(panel & Capsule({(12 + d + 10) * k, 2 * k}, {(12 + d - 10) * k, 22 * k}, half), Cyan);
  }
  SmallTile(icon, coverage, at(10), at(10), size - at(10), line);
  const Pt centre{21 * k, 21.5 * k};
  if (line > 1)  // the star's outline as thick as the tiles' lines
    icon.Fill(Polygon(StarPoints(centre, 8.5 * k + line - 1, 3.6 * k + (line - 1) * 0.6, 5, 0)), Black);
  icon.Draw(Polygon(StarPoints(centre, 8.5 * k, 3.6 * k, 5, 0)), Yellow);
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
