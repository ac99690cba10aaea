// From a file's bytes to the square a tile shows: the signature chooses the decoder, the header
// is checked against the limits inside it, and the middle square is averaged down and turned.
#include <cstring>
#include <new>

#include "backend/pictures/internals.h"

namespace backend::pictures {
namespace detail {

bool Decoded::Allocate(int w, int h, int c) {
  width = w, height = h, channels = c;
  bytes.reset(new (std::nothrow) std::uint8_t[std::size_t(w) * std::size_t(h) * std::size_t(c)]);
  return bool(bytes);
}

bool WithinLimits(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= MaxPixels && height <= MaxPixels &&
         width * height <= MaxPixels;
}

}  // namespace detail

bool PicturesPickedAsFiles() { return false; }

int PickPictureFiles(const std::string&) { return -1; }

Verdict DecodeSquare(const std::uint8_t* bytes, std::size_t size, int side, Square& out) {
  out = Square{};
  if (side < 1 || side > MaxSide) return Verdict::NotAPicture;
  if (size > MaxFileBytes) return Verdict::TooLarge;
  detail::Decoded picture;
  Verdict verdict;
  if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    verdict = detail::DecodeJpeg(bytes, size, side, picture);
  else if (size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0)
    verdict = detail::DecodePng(bytes, size, side, picture);
  else if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WEBP", 4) == 0)
    verdict = detail::DecodeWebp(bytes, size, side, picture);
  else
    return Verdict::NotAPicture;
  if (verdict != Verdict::Decoded) return verdict;
  SquareFrom(picture.bytes.get(), picture.width, picture.height, picture.channels,
             detail::OrientationOf(bytes, size), side, out);
  return Verdict::Decoded;
}

}  // namespace backend::pictures
