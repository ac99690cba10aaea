/*
 * Turns an uncompressed bitmap file into an Image of 0x00RRGGBB pixels, top row first. LoadBmp
 * takes the whole file into memory, picks the header fields out with LittleEndian, and compares
 * the palette and pixel ranges with the file size before it reads them. A check that fails ends in
 * nullopt, so a caller never receives a partly filled picture.
 */
#include "e2e/driver/bmp_file.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "e2e/driver/file_bytes.h"

namespace e2e {
namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr int MaxSide = 4096;

// Builds the value from the highest byte down, so the bytes 36 04 00 00 give 0x436 = 1078. Nothing
// is checked here: at + bytes must lie inside the vector, which the 54-byte minimum in LoadBmp
// ensures for the header fields.
std::uint32_t LittleEndian(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | in[at + i];
  return value;
}

}  // namespace

std::optional<Image> LoadBmp(const std::filesystem::path& path) {
  const std::optional<std::vector<std::uint8_t>> file = ReadFileBytes(path);
  if (!file || file->size() < FileHeaderSize + InfoHeaderSize || (*file)[0] != 'B' || (*file)[1] != 'M') {
    return std::nullopt;
  }
  const std::vector<std::uint8_t>& f = *file;
  const std::size_t pixelsAt = LittleEndian(f, 10, 4);
  const std::size_t headerSize = LittleEndian(f, 14, 4);
  const int width = static_cast<std::int32_t>(LittleEndian(f, 18, 4));
  const int signedHeight = static_cast<std::int32_t>(LittleEndian(f, 22, 4));
  const int bits = static_cast<int>(LittleEndian(f, 28, 2));
  const std::uint32_t compression = LittleEndian(f, 30, 4);
  const bool topDown = signedHeight < 0;
  const int height = std::abs(signedHeight);
  if (headerSize < InfoHeaderSize || compression != 0 || width <= 0 || width > MaxSide || height == 0 ||
      height > MaxSide || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) {
    return std::nullopt;
  }
  std::vector<std::uint32_t> palette;
  if (bits <= 8) {
    const std::uint32_t used = LittleEndian(f, 46, 4);
    // A stored count of 0, or one beyond what the depth can index, means the full table: 16
    // entries at 4 bits.
    const std::size_t count = used != 0 && used <= (1u << bits) ? used : (1u << bits);
    const std::size_t paletteAt = FileHeaderSize + headerSize;
    if (paletteAt + 4 * count > f.size()) return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* bgr = f.data() + paletteAt + 4 * i;
      palette.push_back(std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0]);
    }
  }
  // Rows are padded to 4-byte units: 13 pixels at 4 bits are 52 bits, and (52 + 31) / 32 * 4 = 8
  // bytes.
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  if (pixelsAt > f.size() || stride * height > f.size() - pixelsAt) return std::nullopt;
  Image image = Image::Filled(width, height, 0);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* line = f.data() + pixelsAt + stride * row;
    // A positive height in the file means that the bottom row is stored first.
    const int y = topDown ? row : height - 1 - row;
    for (int x = 0; x < width; ++x) {
      if (bits == 24) {
        const std::uint8_t* bgr = line + 3 * x;
        image.Set(x, y, std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0]);
        continue;
      }
      const int bitAt = x * bits;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives bitAt 12: byte 1,
      // shift 8 - 4 - 4 = 0, the low half.
      const unsigned index = (line[bitAt / 8] >> (8 - bits - bitAt % 8)) & ((1u << bits) - 1);
      if (index >= palette.size()) return std::nullopt;
      image.Set(x, y, palette[index]);
    }
  }
  return image;
}

}  // namespace e2e
