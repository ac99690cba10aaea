#include "tile.h"

namespace artgen {
namespace {

constexpr int kBevel = 2;

}  // namespace

Canvas BlankTile() {
  Canvas t(kTileSize, kTileSize, LightGrey);
  const int last = kTileSize - 1;
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      const int fromTopLeft = std::min(x, y);
      const int fromBottomRight = std::min(last - x, last - y);
      // The dark edge takes the two corners where the edges meet, as raised buttons do.
      if (fromBottomRight < kBevel && fromBottomRight <= fromTopLeft)
        t.Set(x, y, DarkGrey);
      else if (fromTopLeft < kBevel)
        t.Set(x, y, White);
    }
  return t;
}

Canvas TileBack() {
  Canvas t = BlankTile();
  // A sunken teal panel with a light lattice: quiet, and unmistakably not a face.
  const double lo = 6, hi = 37;
  t.Fill(Box(lo - 1, lo - 1, hi + 1, hi + 1), DarkGrey);
  t.Fill(Box(lo, lo, hi + 1, hi + 1), White);
  t.Fill(Box(lo, lo, hi, hi), DarkCyan);
  const Shape panel = Box(lo, lo, hi, hi);
  for (double d = -26; d <= 26; d += 8) {
    t.Fill(panel & Capsule({kMiddle.x + d - 20, kMiddle.y - 20}, {kMiddle.x + d + 20, kMiddle.y + 20}, 0.5),
           Cyan);
    t.Fill(panel & Capsule({kMiddle.x + d + 20, kMiddle.y - 20}, {kMiddle.x + d - 20, kMiddle.y + 20}, 0.5),
           Cyan);
  }
  return t;
}

}  // namespace artgen
