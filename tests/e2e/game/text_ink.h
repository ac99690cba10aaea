// Finding a text on the screen: the text is drawn off screen in the program's system font
// (the platform's own renderer, run in this process on its headless backend) and its ink is
// looked for, pixel for pixel, in a picture read back from the X server. Texts cannot be read
// from the screen otherwise, and this tells "Player1" from "Player12" or one remark from
// another exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "e2e/driver/image.h"
#include "e2e/game/game_geometry.h"

namespace e2e::game {

// The ink of a text: which pixels of its bounding box the glyphs cover.
struct TextInk {
  int width = 0, height = 0;
  std::vector<bool> ink;  // row-major
  bool At(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x]; }
  Image Picture() const;  // black ink on white, for failure artifacts
};

// One line (UTF-8), as TextOut draws it.
TextInk RenderLine(const std::string& utf8);
// One line followed by an edit field's caret: a bar one pixel wide and the font's height high
// where the next character would go.
TextInk RenderLineWithCaret(const std::string& utf8);
// How wide the line is drawn, in pixels.
int LineWidth(const std::string& utf8);
// Line feeds and word wrapping within `width` pixels, as DrawText with DT_WORDBREAK draws it.
TextInk RenderWrapped(const std::string& utf8, int width);

struct TextLook {
  std::uint32_t ink = 0x000000;
  // When set, every pixel of the text's box that is not ink must have this colour (a
  // selection's highlight, say); otherwise such pixels must merely differ from the ink.
  std::optional<std::uint32_t> background;
  int margin = 2;  // pixels around the box that must not show the ink colour
};

// Where the text's box lies in `area` of the picture (its top-left corner), if it is there.
std::optional<Point> FindText(const Image& picture, const TextInk& text, const TextLook& look, Rect area);

}  // namespace e2e::game
