/*
 * Turns shapes, which are yes-or-no tests on a point, into pixels of one row-by-row array of
 * palette indices. Cover samples the shape once per pixel, Edge derives the surrounding ring from
 * that mask, and Fill, Outline and Draw colour the pixels the masks mark. Later painting
 * overwrites earlier, so callers layer a picture from back to front.
 */
#include "canvas.h"

namespace artgen {

Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, background) {}

void Canvas::Set(int x, int y, Colour c) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[Index(x, y)] = c;
}

std::vector<bool> Canvas::Cover(const Shape& shape) const {
  std::vector<bool> cover(pixels_.size());
  // Sampling at pixel centres means a span from 2 to 4 covers pixels 2 and 3, whose centres are
  // 2.5 and 3.5.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) cover[Index(x, y)] = shape({x + 0.5, y + 0.5});
  return cover;
}

std::vector<bool> Canvas::Edge(const std::vector<bool>& cover) const {
  std::vector<bool> edge(cover.size());
  auto covered = [&](int x, int y) {
    // Neighbours lie at most one step outside, so adding the size once keeps % from going
    // negative: x = -1 at width 40 becomes 39.
    if (wraps_) x = (x + width_) % width_, y = (y + height_) % height_;
    return x >= 0 && y >= 0 && x < width_ && y < height_ && cover[Index(x, y)];
  };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      edge[Index(x, y)] = !covered(x, y) && (covered(x - 1, y) || covered(x + 1, y) ||
                                             covered(x, y - 1) || covered(x, y + 1));
  return edge;
}

void Canvas::Fill(const Shape& shape, Colour c) {
  const auto cover = Cover(shape);
  for (std::size_t i = 0; i < cover.size(); ++i)
    if (cover[i]) pixels_[i] = c;
}

void Canvas::Outline(const Shape& shape, Colour edge) {
  const auto ring = Edge(Cover(shape));
  for (std::size_t i = 0; i < ring.size(); ++i)
    if (ring[i]) pixels_[i] = edge;
}

void Canvas::Draw(const Shape& shape, Colour fill, Colour edge) {
  const auto cover = Cover(shape);
  const auto ring = Edge(cover);
  for (std::size_t i = 0; i < cover.size(); ++i) {
    if (cover[i]) pixels_[i] = fill;
    // The ring holds only uncovered pixels, so it never eats into the fill.
    if (ring[i]) pixels_[i] = edge;
  }
}

void Canvas::Paste(const Canvas& from, int x, int y, int transparent) {
  for (int j = 0; j < from.height_; ++j)
    for (int i = 0; i < from.width_; ++i)
      if (from.At(i, j) != transparent) Set(x + i, y + j, from.At(i, j));
}

Canvas Canvas::Enlarged(int factor) const {
  Canvas big(width_ * factor, height_ * factor);
  // Integer division finds the source pixel: with factor 2, columns 4 and 5 both read column 2.
  for (int y = 0; y < big.height_; ++y)
    for (int x = 0; x < big.width_; ++x) big.pixels_[big.Index(x, y)] = pixels_[Index(x / factor, y / factor)];
  return big;
}

}  // namespace artgen
