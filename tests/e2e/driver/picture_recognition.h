// Names what a tile or a clock digit on the screen shows by comparing its pixels with the
// program's bitmap files, exactly: the game blits them unscaled, so any difference is a fault.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/driver/image.h"

namespace e2e {

inline constexpr const char* UnknownPicture = "unknown";

struct NamedBitmap {
  std::string name;
  Image image;
};

struct BitmapSet {
  std::vector<NamedBitmap> bitmaps;
  std::vector<std::string> missing;  // names whose file could not be read
};

std::filesystem::path SourceBitmapDir();  // resources/bitmaps of this source tree
// The tile back "T0" and the 76 faces, 42 x 42 each.
BitmapSet LoadTileBitmaps(const std::filesystem::path& dir = SourceBitmapDir());
// "DIGIT0" to "DIGIT9", 13 x 25 each, index = digit.
BitmapSet LoadDigitBitmaps(const std::filesystem::path& dir = SourceBitmapDir());

// The part of a tile that turns when it flips: 35 x 35 from (4, 4), the frame band outside it
// keeps what it showed. The whole tile is the 42 x 42.
inline constexpr Rect TileInnerArea{4, 4, 35, 35};
inline constexpr Rect WholeTileArea{0, 0, 42, 42};
inline constexpr Rect WholeDigitArea{0, 0, 13, 25};

// The name of the bitmap whose `area` equals the screen's pixels at (x, y) + area's corner,
// (x, y) being where the bitmap's top-left corner lies on the screen; else UnknownPicture.
std::string RecognizePicture(const BitmapSet& set, const Image& screen, int x, int y, Rect area);
std::string RecognizeTile(const BitmapSet& tiles, const Image& screen, int x, int y,
                          Rect area = TileInnerArea);
// The number shown by `count` digit bitmaps side by side, `pitch` pixels apart, the first at
// (x, y); -1 when a place shows no digit.
int ReadDigits(const BitmapSet& digits, const Image& screen, int x, int y, int count, int pitch = 13);

}  // namespace e2e
