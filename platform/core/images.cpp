/*
 * Decodes BMP, ICO and CUR bytes into an Image. A Reader goes through every step and remembers any
 * read out of range. ReadDibHeader checks sizes, depth, palette and colour rows before ReadPixels
 * allocates or reads a pixel. Icons and cursors then pass through ReadMask, which needs the opaque
 * flags ReadPixels left, so that order matters. The decoders look at the Reader's flag last and
 * give nothing if it was set.
 */
#include "core/images.h"

namespace win::core {
namespace {

constexpr int kMaxSide = 8192;  // far beyond any resource; keeps a damaged header harmless

// Bounds-checked little-endian reads: out of range reads as 0 and sets `bad`.
struct Reader {
  // Borrowed, not copied: the bytes must outlive the Reader.
  const unsigned char* data;
  std::size_t size;
  // Never cleared once set, so a run of reads can be checked once at its end.
  bool bad = false;

  std::uint32_t U8(std::size_t at) {
    if (at >= size) {
      bad = true;
      return 0;
    }
    return data[at];
  }
  std::uint32_t U16(std::size_t at) { return U8(at) | (U8(at + 1) << 8); }
  std::uint32_t U32(std::size_t at) { return U16(at) | (U16(at + 2) << 16); }
  std::int32_t S32(std::size_t at) { return static_cast<std::int32_t>(U32(at)); }
  // Compares by subtraction, since at + count could wrap round and pass. Asking does not set
  // `bad`.
  bool Has(std::size_t at, std::size_t count) const { return at <= size && count <= size - at; }
};

// Bytes in one stored row, rounded up to a multiple of four: 5 pixels of 24 bits are 120 bits,
// (120 + 31) / 32 = 4 words, so 16 bytes.
std::size_t RowBytes(int width, int bits) {
  return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

// One DIB: a BITMAPINFOHEADER at `header`, palette after it, pixels at `bitsAt` (0: right
// after the palette). `height` overrides the header's (icons store twice the height).
struct Dib {
  int width = 0, height = 0, bits = 0;
  bool topDown = false;
  // `colours` counts palette entries of four bytes each and is 0 above 8 bits per pixel.
  std::size_t paletteAt = 0, colours = 0, bitsAt = 0;
};

std::optional<Dib> ReadDibHeader(Reader& r, std::size_t header, std::size_t bitsAt,
                                 bool halfHeight) {
  const std::uint32_t headerSize = r.U32(header);
  // The fields read below lie within the first 40 bytes; a longer header is accepted and its extra
  // bytes are skipped, because the palette is found from headerSize.
  if (r.bad || headerSize < 40 || !r.Has(header, headerSize)) return std::nullopt;
  Dib dib;
  dib.width = r.S32(header + 4);
  std::int32_t height = r.S32(header + 8);
  if (r.U16(header + 12) != 1) return std::nullopt;  // planes
  dib.bits = static_cast<int>(r.U16(header + 14));
  const std::uint32_t compression = r.U32(header + 16);
  const std::uint32_t used = r.U32(header + 32);
  if (compression != 0) return std::nullopt;  // BI_RGB only
  if (dib.bits != 1 && dib.bits != 4 && dib.bits != 8 && dib.bits != 24 && dib.bits != 32)
    return std::nullopt;
  dib.topDown = height < 0;
  // This value has no positive counterpart in 32 bits, so it must be refused before the negation
  // below.
  if (height == INT32_MIN) return std::nullopt;
  if (dib.topDown) height = -height;
  // An icon's height counts the colour rows and the mask rows together: 64 stands for a picture 32
  // high.
  if (halfHeight) height /= 2;
  dib.height = height;
  if (dib.width <= 0 || dib.height <= 0 || dib.width > kMaxSide || dib.height > kMaxSide)
    return std::nullopt;
  // A count of 0, or one too large for the depth, means the full palette: at 4 bits, 10 gives 10
  // entries, while 0 or 300 gives 16.
  dib.colours = dib.bits <= 8 ? (used != 0 && used < (1u << dib.bits) ? used : 1u << dib.bits) : 0;
  dib.paletteAt = header + headerSize;
  dib.bitsAt = bitsAt != 0 ? bitsAt : dib.paletteAt + 4 * dib.colours;
  if (!r.Has(dib.paletteAt, 4 * dib.colours)) return std::nullopt;
  // Covers the colour rows alone; ReadMask checks for the mask itself. The side limit above keeps
  // this product small, at most 32768 * 8192 bytes.
  if (!r.Has(dib.bitsAt, RowBytes(dib.width, dib.bits) * dib.height)) return std::nullopt;
  return dib;
}

// Row y of the picture (0 = top) begins here.
std::size_t RowAt(const Dib& dib, std::size_t start, int y, int bits) {
  // Bottom-up files store the last row first: with height 32, picture row 0 is stored row 31.
  const int stored = dib.topDown ? y : dib.height - 1 - y;
  return start + RowBytes(dib.width, bits) * static_cast<std::size_t>(stored);
}

// Entries are stored blue, green, red, so the bytes are swapped into 0x00RRGGBB. An index beyond a
// shortened palette gives black and does not count as damage.
std::uint32_t PaletteColour(Reader& r, const Dib& dib, std::uint32_t index) {
  if (index >= dib.colours) return 0;
  const std::size_t at = dib.paletteAt + 4 * index;
  return (r.U8(at + 2) << 16) | (r.U8(at + 1) << 8) | r.U8(at);
}

// The colour pixels of a DIB; with `alpha`, 32-bit pixels also fill `opaque`.
void ReadPixels(Reader& r, const Dib& dib, Image& image, bool alpha) {
  image.width = dib.width;
  image.height = dib.height;
  image.bitsPerPixel = dib.bits;
  image.pixels.assign(static_cast<std::size_t>(dib.width) * dib.height, 0);
  // Below 32 bits these zeros stay until ReadMask replaces them.
  if (alpha) image.opaque.assign(image.pixels.size(), 0);
  for (int y = 0; y < dib.height; ++y) {
    const std::size_t row = RowAt(dib, dib.bitsAt, y, dib.bits);
    for (int x = 0; x < dib.width; ++x) {
      std::uint32_t& out = image.pixels[static_cast<std::size_t>(y) * dib.width + x];
      switch (dib.bits) {
        case 1:
        case 4:
        case 8: {
          const std::uint32_t byte = r.U8(row + PackedByteOf(x, dib.bits));
          out = PaletteColour(r, dib, PackedIndexOf(static_cast<unsigned char>(byte), x, dib.bits));
          break;
        }
        default: {
          const std::size_t at = row + static_cast<std::size_t>(x) * (dib.bits / 8);
          out = (r.U8(at + 2) << 16) | (r.U8(at + 1) << 8) | r.U8(at);
          // Alpha becomes all or nothing: 127 is clear, 128 is opaque.
          if (alpha && dib.bits == 32)
            image.opaque[static_cast<std::size_t>(y) * dib.width + x] = r.U8(at + 3) >= 128;
        }
      }
    }
  }
}

// Icons and cursors: the AND mask follows the colour rows; a set bit lets the screen show.
void ReadMask(Reader& r, const Dib& dib, Image& image) {
  // The mask's own rows are one bit per pixel with the same padding: a 32 x 32 picture has 4 * 32
  // = 128 bytes of it.
  const std::size_t maskAt = dib.bitsAt + RowBytes(dib.width, dib.bits) * dib.height;
  const bool hasMask = r.Has(maskAt, RowBytes(dib.width, 1) * dib.height);
  if (dib.bits == 32) {
    bool anyAlpha = false;
    for (std::uint8_t o : image.opaque) anyAlpha = anyAlpha || o;
    // With at least one opaque pixel the alpha decides and the AND mask is ignored. If none
    // reached 128, the alpha is taken as unused and the mask decides, as at lower depths.
    if (anyAlpha) {
      for (std::size_t i = 0; i < image.pixels.size(); ++i)
        if (!image.opaque[i]) image.pixels[i] = 0;  // nothing to XOR where it is clear
      return;
    }
  }
  // Starts fully covered, so a file that ends before its mask still decodes, as a solid picture.
  image.opaque.assign(image.pixels.size(), 1);
  if (!hasMask) return;
  for (int y = 0; y < dib.height; ++y) {
    const std::size_t row = RowAt(dib, maskAt, y, 1);
    // The leftmost pixel is the high bit: x = 10 is in byte 1, shifted down by 7 - 2 = 5.
    for (int x = 0; x < dib.width; ++x)
      if ((r.U8(row + x / 8) >> (7 - x % 8)) & 1)
        image.opaque[static_cast<std::size_t>(y) * dib.width + x] = 0;
  }
}

// `type` is the number the file header must carry, 1 for icons and 2 for cursors. The header takes
// 6 bytes, followed by 16 for each directory entry.
std::optional<Image> DecodeIconFile(const unsigned char* data, std::size_t size, int type) {
  Reader r{data, size};
  if (r.U16(0) != 0 || r.U16(2) != static_cast<std::uint32_t>(type)) return std::nullopt;
  const std::uint32_t count = r.U16(4);
  if (r.bad || count == 0 || !r.Has(6, 16 * static_cast<std::size_t>(count))) return std::nullopt;
  // The first entry stands unless the loop meets one of 32 x 32; the first such entry wins,
  // whatever its depth.
  std::size_t entry = 6;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = 6 + 16 * static_cast<std::size_t>(i);
    if (r.U8(at) == 32 && r.U8(at + 1) == 32) {
      entry = at;
      break;
    }
  }
  const std::size_t offset = r.U32(entry + 12);
  // 0 places the pixels right after the palette, as an icon's picture has no field for their
  // offset.
  auto dib = ReadDibHeader(r, offset, 0, true);
  if (!dib) return std::nullopt;
  Image image;
  ReadPixels(r, *dib, image, true);
  ReadMask(r, *dib, image);
  // Cursors keep the hot spot in these two directory fields; in an icon they mean something else,
  // so they are left unread.
  if (type == 2) {
    image.hotX = static_cast<int>(r.U16(entry + 4));
    image.hotY = static_cast<int>(r.U16(entry + 6));
  }
  if (r.bad) return std::nullopt;
  return image;
}

// The picture header follows the 14 bytes of the file header, whose offset 10 tells where the
// pixels begin. DecodeBmp and ReadBmpSize share this, so both refuse the same files.
std::optional<Dib> ReadBmpHeader(Reader& r) {
  if (r.U8(0) != 'B' || r.U8(1) != 'M') return std::nullopt;
  const std::size_t bitsAt = r.U32(10);
  return ReadDibHeader(r, 14, bitsAt, false);
}

}  // namespace

std::optional<Image> DecodeBmp(const unsigned char* data, std::size_t size) {
  Reader r{data, size};
  auto dib = ReadBmpHeader(r);
  if (!dib) return std::nullopt;
  Image image;
  // Without alpha `opaque` stays empty and the fourth byte of a 32-bit pixel is ignored.
  ReadPixels(r, *dib, image, false);
  if (r.bad) return std::nullopt;
  return image;
}

// The header checks that the palette and every row lie inside the file, so reading the pixels
// cannot fail after it.
std::optional<Image> ReadBmpSize(const unsigned char* data, std::size_t size) {
  Reader r{data, size};
  auto dib = ReadBmpHeader(r);
  if (!dib) return std::nullopt;
  Image image;
  image.width = dib->width;
  image.height = dib->height;
  image.bitsPerPixel = dib->bits;
  return image;
}

std::optional<Image> DecodeIcon(const unsigned char* data, std::size_t size) {
  return DecodeIconFile(data, size, 1);
}

std::optional<Image> DecodeCursor(const unsigned char* data, std::size_t size) {
  return DecodeIconFile(data, size, 2);
}

}  // namespace win::core
