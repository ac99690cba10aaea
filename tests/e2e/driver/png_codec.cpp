/*
 * Encodes an Image as a PNG and decodes the same narrow form again. On the way out Scanlines lays
 * out the rows, ZlibStored wraps them uncompressed and AppendChunk frames the result. On the way
 * in DecodePng walks the chunks, checks each CRC, gathers the IDAT bodies and hands them to
 * UnzlibStored. SavePng and LoadPng add only the file access.
 */
#include "e2e/driver/png_codec.h"

#include <algorithm>
#include <cstring>

#include "e2e/driver/checksums.h"
#include "e2e/driver/file_bytes.h"

namespace e2e {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A stored block gives its length in 16 bits, so longer data has to be split.
constexpr std::size_t MaxStoredBlock = 0xFFFF;
constexpr std::uint8_t RgbColourType = 2;
constexpr int BytesPerPixel = 3;

void AppendBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Reads four bytes without a bounds check; callers compare at + 4 with the size beforehand.
std::uint32_t BigEndianAt(const Bytes& in, std::size_t at) {
  return std::uint32_t(in[at]) << 24 | std::uint32_t(in[at + 1]) << 16 | std::uint32_t(in[at + 2]) << 8 |
         in[at + 3];
}

// type must point to at least four characters. The length field counts the body alone while the
// CRC covers type and body, so a chunk is 12 bytes longer than its body.
void AppendChunk(Bytes& out, const char* type, const Bytes& body) {
  AppendBigEndian(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  AppendBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// Scanlines, each led by filter type 0 (none).
Bytes Scanlines(const Image& image) {
  Bytes rows;
  // One filter byte and three bytes per pixel in each row: a 42 x 42 image takes 42 * 127 = 5334
  // bytes.
  rows.reserve(static_cast<std::size_t>(image.height) * (1 + BytesPerPixel * image.width));
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.At(x, y);
      rows.insert(rows.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
    }
  }
  return rows;
}

Bytes ZlibStored(const Bytes& data) {
  // Read as one big-endian number the pair is 30721 = 31 * 991; zlib requires a multiple of 31.
  Bytes z = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  std::size_t at = 0;
  // The body runs at least once, so empty data still gets the final block that a deflate stream
  // needs. 70000 bytes become blocks of 65535 and 4465.
  do {
    const std::size_t length = std::min(MaxStoredBlock, data.size() - at);
    const bool last = at + length == data.size();
    // The three header bits are padded to a whole byte, and stored data ends on a byte boundary,
    // so each block header starts a new byte.
    z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00
    const auto len = static_cast<std::uint16_t>(length), nlen = static_cast<std::uint16_t>(~len);
    z.insert(z.end(), {std::uint8_t(len), std::uint8_t(len >> 8), std::uint8_t(nlen), std::uint8_t(nlen >> 8)});
    z.insert(z.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
             data.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < data.size());
  // The checksum covers the data before wrapping and is big-endian, unlike the block lengths
  // above.
  AppendBigEndian(z, Adler32(data.data(), data.size()));
  return z;
}

std::optional<Bytes> UnzlibStored(const Bytes& z) {
  // Two header bytes and four checksum bytes are the least there can be. The method must be 8
  // (deflate), and a preset dictionary (0x20) is refused.
  if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[1] & 0x20)) {
    return std::nullopt;
  }
  Bytes data;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    if (at + 5 > z.size() || (z[at] & 0x06) != 0) return std::nullopt;  // only stored blocks
    last = z[at] & 1;
    const std::size_t length = z[at + 1] | z[at + 2] << 8;
    const std::size_t check = z[at + 3] | z[at + 4] << 8;
    at += 5;
    // The second length field is the complement of the first, so together they must give 0xFFFF.
    if ((length ^ check) != 0xFFFF || at + length > z.size()) return std::nullopt;
    data.insert(data.end(), z.begin() + static_cast<std::ptrdiff_t>(at),
                z.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  if (at + 4 > z.size() || BigEndianAt(z, at) != Adler32(data.data(), data.size())) return std::nullopt;
  return data;
}

}  // namespace

Bytes EncodePng(const Image& image) {
  Bytes header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, RgbColourType, 0, 0, 0});  // depth, colour, deflate, filters, no interlace
  Bytes file(std::begin(Signature), std::end(Signature));
  AppendChunk(file, "IHDR", header);
  AppendChunk(file, "IDAT", ZlibStored(Scanlines(image)));
  AppendChunk(file, "IEND", {});
  return file;
}

std::optional<Image> DecodePng(const Bytes& file) {
  if (file.size() < sizeof Signature || !std::equal(std::begin(Signature), std::end(Signature), file.begin())) {
    return std::nullopt;
  }
  Image image;
  Bytes compressed;
  bool ended = false;
  // Only IEND ends the loop normally; a file cut off before it runs into the size checks and gives
  // nullopt.
  for (std::size_t at = sizeof Signature; !ended;) {
    if (at + 12 > file.size()) return std::nullopt;
    const std::size_t length = BigEndianAt(file, at);
    // The check above guarantees at + 12 <= size, so this subtraction cannot wrap, whatever length
    // the file claims.
    if (length > file.size() - at - 12) return std::nullopt;
    const std::size_t bodyAt = at + 8;
    if (BigEndianAt(file, bodyAt + length) != Crc32(file.data() + at + 4, length + 4)) return std::nullopt;
    const char* type = reinterpret_cast<const char*>(file.data() + at + 4);
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13 || file[bodyAt + 8] != 8 || file[bodyAt + 9] != RgbColourType || file[bodyAt + 12] != 0) {
        return std::nullopt;
      }
      // The limit of 32768 keeps the conversion to int from turning a huge stored size negative.
      image.width = static_cast<int>(std::min<std::uint32_t>(BigEndianAt(file, bodyAt), 1 << 15));
      image.height = static_cast<int>(std::min<std::uint32_t>(BigEndianAt(file, bodyAt + 4), 1 << 15));
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      compressed.insert(compressed.end(), file.begin() + static_cast<std::ptrdiff_t>(bodyAt),
                        file.begin() + static_cast<std::ptrdiff_t>(bodyAt + length));
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    // Chunks of other types are passed over once their CRC has matched.
    at = bodyAt + length + 4;
  }
  const std::optional<Bytes> rows = UnzlibStored(compressed);
  const std::size_t stride = 1 + static_cast<std::size_t>(BytesPerPixel) * image.width;
  // Without an IHDR the image is still 0 x 0 and is refused here. The pixels are allocated only
  // after the row data has proved to be exactly the expected size.
  if (!rows || image.Empty() || rows->size() != stride * image.height) return std::nullopt;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = rows->data() + stride * y;
    if (row[0] != 0) return std::nullopt;  // filtered rows are not ours
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = row + 1 + BytesPerPixel * x;
      image.Set(x, y, std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
    }
  }
  return image;
}

bool SavePng(const std::filesystem::path& path, const Image& image) {
  return WriteFileBytes(path, EncodePng(image));
}

std::optional<Image> LoadPng(const std::filesystem::path& path) {
  const std::optional<Bytes> file = ReadFileBytes(path);
  if (!file) return std::nullopt;
  return DecodePng(*file);
}

}  // namespace e2e
