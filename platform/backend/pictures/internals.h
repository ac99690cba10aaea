// Shared inside the picture decoders: what a format's decoder hands on, and the steps after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "backend/pictures.h"

namespace backend::pictures::detail {

// A decoded picture as it is stored (before its orientation is applied), 3 or 4 bytes a pixel
// (RGB, or RGBA not premultiplied). Allocated without clearing: the decoder writes every row.
struct Decoded {
  int width = 0, height = 0, channels = 3;
  std::unique_ptr<std::uint8_t[]> bytes;
  bool Allocate(int w, int h, int c);
};

// The header's size against the limits: true when it may be decoded.
bool WithinLimits(std::uint64_t width, std::uint64_t height);

// The format decoders: Decoded when out holds the picture, shrunk by at most what keeps its
// shorter side at least `side` (JPEG's scaled decode), else why not.
Verdict DecodePng(const std::uint8_t* bytes, std::size_t size, int side, Decoded& out);
Verdict DecodeJpeg(const std::uint8_t* bytes, std::size_t size, int side, Decoded& out);
Verdict DecodeWebp(const std::uint8_t* bytes, std::size_t size, int side, Decoded& out);

// The EXIF orientation tag (1 to 8) the file carries, 1 when none or a damaged one: JPEG's APP1,
// PNG's eXIf chunk, WebP's EXIF chunk.
int OrientationOf(const std::uint8_t* bytes, std::size_t size);
// The orientation in a TIFF-structured EXIF block ("Exif\0\0" before it or not); 1 without one.
int OrientationInExif(const std::uint8_t* exif, std::size_t size);

}  // namespace backend::pictures::detail
