/*
 * Encodes a Picture as the bytes of a BMP file or of an ICO or CUR file with one image, low byte
 * first throughout. Both kinds share the info header and the row writer, which pads rows and turns
 * them bottom-up where needed, so a Picture itself stays top row first. The icon's image is built
 * before its directory, because the directory entry has to state the image's size.
 */
#include "test_images.h"

namespace gditest {
namespace {

void Put16(Bytes& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Bytes per row, rounded up to a multiple of 4: 3 pixels at 4 bits are 12 bits, and (12 + 31) / 32
// * 4 gives 4.
std::size_t Stride(int width, int bits) { return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4; }

// The stored height is passed separately because it can differ from the picture's: negative for a
// top-down BMP, doubled for an icon.
void PutHeader(Bytes& out, const Picture& p, int storedHeight) {
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(p.width));
  Put32(out, static_cast<std::uint32_t>(storedHeight));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(p.bits));
  for (int i = 0; i < 4; ++i) Put32(out, 0);  // compression, image size, resolution
  Put32(out, static_cast<std::uint32_t>(p.palette.size()));  // colours used
  Put32(out, 0);
  for (std::uint32_t c : p.palette) Put32(out, c);  // 0x00RRGGBB is B, G, R, 0 in the file
}

// Rows of `bits` per pixel, bottom row first unless topDown; value(x, y) gives the pixel.
template <class Value>
void PutRows(Bytes& out, int width, int height, int bits, bool topDown, Value value) {
  for (int i = 0; i < height; ++i) {
    const int y = topDown ? i : height - 1 - i;
    Bytes row(Stride(width, bits), 0);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = value(x, y);
      switch (bits) {
        // The leftmost pixel takes the highest bit: x = 9 goes to byte 1, bit 6.
        case 1: row[x / 8] |= static_cast<unsigned char>((v & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<unsigned char>((v & 0xF) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = static_cast<unsigned char>(v); break;
        default:
          // Low byte first turns 0x00RRGGBB into B, G, R; at 32 bits the top byte, alpha for
          // icons, follows.
          for (int b = 0; b < bits / 8; ++b)
            row[static_cast<std::size_t>(x) * (bits / 8) + b] = static_cast<unsigned char>(v >> (8 * b));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

}  // namespace

Bytes BmpFile(const Picture& p, bool topDown) {
  Bytes out{'B', 'M'};
  // File header, info header and 4 bytes per palette entry: 14 + 40 + 64 = 118 for sixteen
  // colours.
  const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(p.palette.size());
  Put32(out, offset + static_cast<std::uint32_t>(Stride(p.width, p.bits) * p.height));
  Put32(out, 0);
  Put32(out, offset);
  PutHeader(out, p, topDown ? -p.height : p.height);
  PutRows(out, p.width, p.height, p.bits, topDown,
          [&](int x, int y) { return p.values[static_cast<std::size_t>(y) * p.width + x]; });
  return out;
}

Bytes IconFile(const Picture& p, int type, int hotX, int hotY) {
  Bytes image;
  // The doubled height counts the colour rows and the mask rows together.
  PutHeader(image, p, 2 * p.height);
  PutRows(image, p.width, p.height, p.bits, false, [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y) * p.width + x;
    const std::uint32_t v = p.values[i];
    return p.alpha.empty() ? v : v | (std::uint32_t{p.alpha[i]} << 24);
  });
  // Without a clear list the mask is all 0, which covers the whole icon.
  PutRows(image, p.width, p.height, 1, false, [&](int x, int y) {
    return p.clear.empty() ? 0u : p.clear[static_cast<std::size_t>(y) * p.width + x];
  });
  Bytes out;
  Put16(out, 0);
  Put16(out, static_cast<unsigned>(type));
  Put16(out, 1);
  out.push_back(static_cast<unsigned char>(p.width));
  out.push_back(static_cast<unsigned char>(p.height));
  out.push_back(0);
  out.push_back(0);
  // A cursor keeps its hot spot in the two fields where an icon has planes and bits per pixel.
  Put16(out, static_cast<unsigned>(type == 2 ? hotX : 1));
  Put16(out, static_cast<unsigned>(type == 2 ? hotY : p.bits));
  Put32(out, static_cast<std::uint32_t>(image.size()));
  // The image starts after the 6-byte header and one 16-byte directory entry.
  Put32(out, 22);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace gditest
