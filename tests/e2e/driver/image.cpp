/*
 * Creates, cuts, joins and compares pictures held as flat pixel arrays. Filled sizes the array to
 * width times height, which At and Set rely on because they check no bounds; Crop and Paste
 * therefore clip before they touch a pixel.
 */
#include "e2e/driver/image.h"

#include <algorithm>
#include <cstdio>

namespace e2e {

Image Image::Filled(int width, int height, std::uint32_t colour) {
  Image image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, colour);
  return image;
}

Image Crop(const Image& image, Rect r) {
  // For r = (-2, 0, 5, 5) on a 10 x 10 image, left is 0 and right is 3, so the part is 3 wide. A
  // rectangle wholly outside gives a size of zero or less, which Filled turns into an empty image.
  const int left = std::max(r.x, 0), top = std::max(r.y, 0);
  const int right = std::min(r.x + r.width, image.width);
  const int bottom = std::min(r.y + r.height, image.height);
  Image part = Image::Filled(right - left, bottom - top, 0);
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) part.Set(x, y, image.At(left + x, top + y));
  }
  return part;
}

void Paste(Image& target, const Image& part, int x, int y) {
  for (int py = 0; py < part.height; ++py) {
    for (int px = 0; px < part.width; ++px) {
      if (target.Contains(x + px, y + py)) target.Set(x + px, y + py, part.At(px, py));
    }
  }
}

std::optional<PixelDifference> FirstDifference(const Image& actual, const Image& expected) {
  if (actual.width != expected.width || actual.height != expected.height) {
    return PixelDifference{-1, -1, 0, 0};
  }
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (actual.At(x, y) != expected.At(x, y)) {
        return PixelDifference{x, y, actual.At(x, y), expected.At(x, y)};
      }
    }
  }
  return std::nullopt;
}

int CountPixels(const Image& image, std::uint32_t colour) {
  return static_cast<int>(std::count(image.pixels.begin(), image.pixels.end(), colour));
}

bool IsUniform(const Image& image) {
  // An empty image counts as uniform, and front() is then not called.
  return std::all_of(image.pixels.begin(), image.pixels.end(),
                     [&](std::uint32_t p) { return p == image.pixels.front(); });
}

std::string ColourName(std::uint32_t colour) {
  // Room for "#", six digits and the closing zero; the mask below keeps the number to six digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  return text;
}

}  // namespace e2e
