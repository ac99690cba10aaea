// Reads the program's bitmap files (16-colour BMPs) independently of the program's own
// decoder, so that a fault there shows on the screen instead of in both places at once.
#pragma once

#include <filesystem>
#include <optional>

#include "e2e/driver/image.h"

namespace e2e {

// Uncompressed BMP with a BITMAPINFOHEADER (or longer) at 1, 4, 8 or 24 bits per pixel;
// anything else, or a damaged file, gives nothing.
std::optional<Image> LoadBmp(const std::filesystem::path& path);

}  // namespace e2e
