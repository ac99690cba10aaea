// Pictures made by the tests themselves, as the bytes of PNG, JPEG and WebP files, from a
// function of the pixel's place. A JPEG or PNG may carry an EXIF orientation tag, as a phone's
// photo does. Example:
//   const std::string jpeg = test_pictures::Jpeg(64, 48, [](int x, int y) { return x < 32 ? 0xFF0000u : 0x0000FFu; }, 6);
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace test_pictures {

// 0x00RRGGBB.
using Pixels = std::function<std::uint32_t(int x, int y)>;

// orientation 0 writes no EXIF block at all.
std::string Jpeg(int width, int height, const Pixels& pixels, int orientation = 0, int quality = 95);
std::string Png(int width, int height, const Pixels& pixels, int orientation = 0);
// RGBA pixels: the top byte is the alpha (0xFF000000 opaque).
std::string PngWithAlpha(int width, int height, const Pixels& rgba);
std::string Webp(int width, int height, const Pixels& pixels);

// The TIFF-structured EXIF block ("Exif\0\0" first) holding one orientation tag.
std::string ExifBlock(int orientation, bool bigEndian = true);

void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace test_pictures
