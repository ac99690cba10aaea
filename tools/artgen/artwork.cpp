/*
 * Assembles the whole set of pictures, faces before the banner, because DrawBanner takes the
 * finished back and faces.
 */
#include "artwork.h"

#include <algorithm>

#include "faces.h"
#include "tile.h"

namespace artgen {

Artwork DrawArtwork() {
  // Canvas has no default constructor, so banner, icon and cursor hold 1x1 placeholders until
  // replaced below.
  Artwork art{{"T0", TileBack()}, {}, DrawPatterns(), {}, {"ABOUT", Canvas(1, 1)},
              {Canvas(1, 1), {}}, {}, {Canvas(1, 1), {}}};
  const Canvas blank = BlankTile();
  for (const FaceArt& face : AllFaces()) {
    // A fresh copy for each face; blank itself stays unpainted, as the source of the frame pixels.
    Canvas tile = blank;
    face.draw(tile);
    // Only the inner area turns when a tile flips: the frame around it stays the back's.
    for (int y = 0; y < kTileSize; ++y)
      for (int x = 0; x < kTileSize; ++x)
        if (std::min(x, y) < kInnerFirst || std::max(x, y) > kInnerLast) tile.Set(x, y, blank.At(x, y));
    art.faces.push_back({face.name, std::move(tile)});
  }
  for (int d = 0; d < 10; ++d) art.digits.push_back({"DIGIT" + std::to_string(d), DrawDigit(d)});
  art.banner.picture = DrawBanner(art.back.picture, art.faces);
  art.icon = DrawIcon(32);
  for (int size : kDesktopIconSizes) art.desktopIcons.push_back(DrawIcon(size));
  art.cursor = DrawCursor();
  return art;
}

}  // namespace artgen
