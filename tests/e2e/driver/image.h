// The picture type of the driver: what was read from the screen, loaded from a bitmap or
// a PNG file, or built by a test as the expected picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row-major, top row first, 0x00RRGGBB

  static Image Filled(int width, int height, std::uint32_t colour);
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  void Set(int x, int y, std::uint32_t colour) { pixels[static_cast<std::size_t>(y) * width + x] = colour; }
  bool Empty() const { return width <= 0 || height <= 0; }
};

// The part of the image inside r; parts of r outside the image are left out.
Image Crop(const Image& image, Rect r);
// Copies `part` onto `target` with its top-left corner at (x, y), clipped to the target.
void Paste(Image& target, const Image& part, int x, int y);

struct PixelDifference {
  int x = 0, y = 0;
  std::uint32_t actual = 0, expected = 0;
};
// The first differing pixel in reading order; a size mismatch reports (-1, -1).
std::optional<PixelDifference> FirstDifference(const Image& actual, const Image& expected);

int CountPixels(const Image& image, std::uint32_t colour);
bool IsUniform(const Image& image);
std::string ColourName(std::uint32_t colour);  // "#RRGGBB"

}  // namespace e2e
