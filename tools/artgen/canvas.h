// A picture of palette indices and the few ways of painting shapes onto it.
#pragma once

#include <cstdint>
#include <vector>

#include "palette.h"
#include "shapes.h"

namespace artgen {

class Canvas {
 public:
  Canvas(int width, int height, Colour background = Black);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Colour At(int x, int y) const { return Colour(pixels_[Index(x, y)]); }
  void Set(int x, int y, Colour c);  // ignores pixels outside

  // Paints every pixel the shape covers.
  void Fill(const Shape& shape, Colour c);
  // Paints the shape with a one-pixel edge around it (the pixels just outside, left, right,
  // above and below): crisp clip-art outlines that stay thin on diagonals.
  void Draw(const Shape& shape, Colour fill, Colour edge = Black);
  // Paints only that edge.
  void Outline(const Shape& shape, Colour edge = Black);
  // Copies another canvas with its top-left corner at (x, y); `transparent` pixels are skipped
  // unless it is negative.
  void Paste(const Canvas& from, int x, int y, int transparent = -1);
  // Makes edges continue across the borders, for pictures that tile.
  void WrapEdges() { wraps_ = true; }
  // The canvas enlarged by a whole factor, each pixel a square block.
  Canvas Enlarged(int factor) const;

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  int Index(int x, int y) const { return y * width_ + x; }
  std::vector<bool> Cover(const Shape& shape) const;
  std::vector<bool> Edge(const std::vector<bool>& cover) const;

  int width_, height_;
  bool wraps_ = false;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace artgen
