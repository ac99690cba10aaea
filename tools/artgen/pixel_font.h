// A 3 x 5 pixel font of capitals, digits and a few signs, for labels the generator draws itself.
#pragma once

#include <string_view>

#include "canvas.h"

namespace artgen {

// Draws `text` with its top-left corner at (x, y), each font pixel a `scale` square; returns the
// x after the last letter. Letters it does not know are left blank.
int DrawLabel(Canvas& canvas, int x, int y, std::string_view text, Colour c, int scale = 1);
int LabelWidth(std::string_view text, int scale = 1);

}  // namespace artgen
