// Decoding the picture files the program carries: BMP (bitmaps), ICO (icons) and CUR (cursors)
// into 0x00RRGGBB pixels. Damaged or unsupported files give nothing, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace win::core {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row-major, top row first, 0x00RRGGBB
  // Icons and cursors: nonzero where the picture covers what lies beneath (the AND mask is 0).
  // Where it is 0 the pixel is XORed onto the screen (black leaves it as it was).
  std::vector<std::uint8_t> opaque;
  int hotX = 0, hotY = 0;  // cursors
  int bitsPerPixel = 0;    // of the file
};

// Rows of 1, 4 or 8 bits per pixel hold palette indexes, the leftmost pixel in the high bits of
// its byte: the byte of a row that holds pixel x, and the pixel's index in that byte.
constexpr std::size_t PackedByteOf(int x, int bits) {
  return static_cast<std::size_t>(x) * bits / 8;
}
constexpr std::uint32_t PackedIndexOf(unsigned char byte, int x, int bits) {
  const int perByte = 8 / bits;
  return (byte >> ((perByte - 1 - x % perByte) * bits)) & ((1u << bits) - 1);
}

// BITMAPINFOHEADER (or a later, longer header), uncompressed, 1, 4, 8, 24 or 32 bits,
// bottom-up or top-down rows.
std::optional<Image> DecodeBmp(const unsigned char* data, std::size_t size);
// What DecodeBmp would give, without the pixels: the size and depth (pixels left empty), or
// nothing exactly where DecodeBmp gives nothing.
std::optional<Image> ReadBmpSize(const unsigned char* data, std::size_t size);
// The 32 x 32 image of the file (else its first): 1, 4, 8 or 24 bits with the AND mask, or 32
// bits with alpha.
std::optional<Image> DecodeIcon(const unsigned char* data, std::size_t size);
// As an icon, with the hot spot from the file.
std::optional<Image> DecodeCursor(const unsigned char* data, std::size_t size);

}  // namespace win::core
