// The square a tile shows from a decoded picture: its middle square averaged down (or widened)
// to the side asked for, then turned upright. Shared by the desktop's decoders and the page's,
// whose browser has already decoded and turned the picture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "backend/pictures.h"

namespace backend::pictures {
namespace {

constexpr float TileGrey = 192.0f;  // what a transparent part lies on

// How much of each source pixel one output pixel of a row or column takes: the area average.
struct Tap {
  int first = 0;
  std::vector<float> weights;  // of source pixels first, first + 1, ...
};

std::vector<Tap> AreaTaps(int sourceLength, int side) {
  std::vector<Tap> taps(side);
  const double step = double(sourceLength) / side;
  for (int j = 0; j < side; ++j) {
    const double from = j * step, to = (j + 1) * step;
    Tap& tap = taps[j];
    tap.first = static_cast<int>(std::floor(from));
    double total = 0;
    for (int k = tap.first; k < sourceLength && k < to; ++k) {
      const double covered = std::min(to, k + 1.0) - std::max(from, double(k));
      tap.weights.push_back(static_cast<float>(covered));
      total += covered;
    }
    for (float& w : tap.weights) w = static_cast<float>(w / total);
  }
  return taps;
}

// The stored-square pixel that lands at (x, y) of the upright square, for each EXIF orientation.
void SourceOf(int orientation, int n, int x, int y, int& sx, int& sy) {
  switch (orientation) {
    case 2: sx = n - 1 - x, sy = y; break;
    case 3: sx = n - 1 - x, sy = n - 1 - y; break;
    case 4: sx = x, sy = n - 1 - y; break;
    case 5: sx = y, sy = x; break;
    case 6: sx = y, sy = n - 1 - x; break;
    case 7: sx = n - 1 - y, sy = n - 1 - x; break;
    case 8: sx = n - 1 - y, sy = x; break;
    default: sx = x, sy = y; break;
  }
}

std::uint32_t Channel(float value) {
  const long rounded = std::lround(value);
  return static_cast<std::uint32_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);
}

}  // namespace

void SquareFrom(const std::uint8_t* bytes, int width, int height, int channels, int orientation,
                int side, Square& out) {
  const int length = std::min(width, height);
  const int left = (width - length) / 2, top = (height - length) / 2;
  const std::vector<Tap> taps = AreaTaps(length, side);
  const int c = channels;
  // Across first: each row of the square becomes `side` pixels, on the grey where transparent.
  std::vector<float> across(std::size_t(length) * side * 3);
  for (int y = 0; y < length; ++y) {
    const std::uint8_t* row = bytes + (std::size_t(top + y) * width + left) * c;
    float* to = &across[std::size_t(y) * side * 3];
    for (int x = 0; x < side; ++x) {
      float sum[3] = {0, 0, 0};
      const Tap& tap = taps[x];
      for (std::size_t k = 0; k < tap.weights.size(); ++k) {
        const std::uint8_t* p = row + std::size_t(tap.first + int(k)) * c;
        const float alpha = c == 4 ? p[3] / 255.0f : 1.0f;
        for (int i = 0; i < 3; ++i)
          sum[i] += tap.weights[k] * (p[i] * alpha + TileGrey * (1 - alpha));
      }
      std::memcpy(to + x * 3, sum, sizeof sum);
    }
  }
  // Then down, into the stored orientation; then turned upright.
  std::vector<std::uint32_t> stored(std::size_t(side) * side);
  for (int y = 0; y < side; ++y) {
    const Tap& tap = taps[y];
    for (int x = 0; x < side; ++x) {
      float sum[3] = {0, 0, 0};
      for (std::size_t k = 0; k < tap.weights.size(); ++k) {
        const float* p = &across[(std::size_t(tap.first) + k) * side * 3 + x * 3];
        for (int i = 0; i < 3; ++i) sum[i] += tap.weights[k] * p[i];
      }
      stored[std::size_t(y) * side + x] =
          (Channel(sum[0]) << 16) | (Channel(sum[1]) << 8) | Channel(sum[2]);
    }
  }
  out.side = side;
  out.pixels.assign(std::size_t(side) * side, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      int sx, sy;
      SourceOf(orientation, side, x, y, sx, sy);
      out.pixels[std::size_t(y) * side + x] = stored[std::size_t(sy) * side + sx];
    }
}

}  // namespace backend::pictures
