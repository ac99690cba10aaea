// The tile every face is drawn on, and its back.
#pragma once

#include "canvas.h"

namespace artgen {

inline constexpr int kTileSize = 42;
// The part of a tile that changes when it turns: (4, 4) to (38, 38) inclusive.
inline constexpr int kInnerFirst = 4;
inline constexpr int kInnerLast = 38;
// The middle of the inner area, the centre of pixel (21, 21).
inline constexpr Pt kMiddle = {21.5, 21.5};

// The raised light-grey tile with nothing on it.
Canvas BlankTile();
// "T0": what a face-down tile shows.
Canvas TileBack();

}  // namespace artgen
