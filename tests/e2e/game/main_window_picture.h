// The main window's own picture as the game's layout rules draw it: the board size's pattern
// tiled from the client origin, and the two grey bevelled frames around the children. Drawn
// here pixel by pixel from the rules, to hold the screen against.
#pragma once

#include <cstdint>

#include "e2e/driver/image.h"
#include "e2e/game/game_geometry.h"

namespace e2e::game {

inline constexpr std::uint32_t LightGrey = 0xC0C0C0;
inline constexpr std::uint32_t DarkGrey = 0x808080;
inline constexpr std::uint32_t White = 0xFFFFFF;
inline constexpr std::uint32_t Black = 0x000000;

// The client area (ClientWidth x ClientHeight) with the pattern and both frames; the areas of
// the two children show the pattern and frames beneath them.
Image ExpectedMainWindow(const GameGeometry& geometry, const Image& pattern);

// The outline of (left, top, right, bottom) as the game draws it with two pens: `topLeft`
// paints the top row and the left column but its last pixel, `bottomRight` the bottom row but
// its last pixel and the right column but its first.
void DrawTwoToneRect(Image& image, std::uint32_t topLeft, std::uint32_t bottomRight, int left, int top, int right,
                     int bottom);

}  // namespace e2e::game
