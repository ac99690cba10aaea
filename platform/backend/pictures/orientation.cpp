// Finding the EXIF orientation in the three containers. Every read is bounded by the bytes
// given: the file is anybody's.
#include <cstring>

#include "backend/pictures/internals.h"

namespace backend::pictures::detail {
namespace {

constexpr std::uint16_t OrientationTag = 0x0112;

std::uint32_t Read16(const std::uint8_t* p, bool big) {
  return big ? (p[0] << 8) | p[1] : (p[1] << 8) | p[0];
}
std::uint32_t Read32(const std::uint8_t* p, bool big) {
  // The top byte is widened to unsigned before the shift; as a promoted int, a byte of 0x80 or
  // more shifted by 24 would not fit.
  return big ? (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3]
             : (std::uint32_t{p[3]} << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
}
std::uint32_t ReadLE32(const std::uint8_t* p) { return Read32(p, false); }

int JpegOrientation(const std::uint8_t* bytes, std::size_t size) {
  std::size_t at = 2;  // after SOI
  while (at + 4 <= size && bytes[at] == 0xFF) {
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) break;  // the scan: no more headers
    // The length counts its own two bytes but not the marker's: a length of 10 means 8 bytes of
    // payload at at + 4, and the next marker at at + 12.
    const std::size_t length = Read16(bytes + at + 2, true);
    if (length < 2 || at + 2 + length > size) break;
    if (marker == 0xE1) {
      const int found = OrientationInExif(bytes + at + 4, length - 2);
      // APP1 can also carry other data, such as XMP, which yields 1 here, so the search goes on to
      // later segments.
      if (found != 1) return found;
    }
    at += 2 + length;
  }
  return 1;
}

int PngOrientation(const std::uint8_t* bytes, std::size_t size) {
  std::size_t at = 8;
  while (at + 12 <= size) {
    const std::uint32_t length = Read32(bytes + at, true);
    // The 12 bytes are length, type and CRC. The loop condition keeps this subtraction from
    // wrapping, and comparing this way avoids adding an untrusted length to at.
    if (length > size - at - 12) break;
    const std::uint8_t* type = bytes + at + 4;
    if (std::memcmp(type, "eXIf", 4) == 0) return OrientationInExif(bytes + at + 8, length);
    if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
    at += 12 + length;
  }
  return 1;
}

int WebpOrientation(const std::uint8_t* bytes, std::size_t size) {
  std::size_t at = 12;  // after "RIFF", the size and "WEBP"
  while (at + 8 <= size) {
    const std::uint32_t length = ReadLE32(bytes + at + 4);
    if (length > size - at - 8) break;
    if (std::memcmp(bytes + at, "EXIF", 4) == 0) return OrientationInExif(bytes + at + 8, length);
    // RIFF chunks are padded to an even size that the length leaves out: a length of 5 advances 8
    // + 5 + 1 = 14 bytes.
    at += 8 + length + (length & 1);
  }
  return 1;
}

}  // namespace

int OrientationInExif(const std::uint8_t* exif, std::size_t size) {
  if (size >= 6 && std::memcmp(exif, "Exif\0\0", 6) == 0) {
    exif += 6;
    size -= 6;
  }
  // Covers the byte-order mark and directory offset read below, and keeps size - 2 from wrapping.
  if (size < 8) return 1;
  bool big;
  if (std::memcmp(exif, "MM\0*", 4) == 0)
    big = true;
  else if (std::memcmp(exif, "II*\0", 4) == 0)
    big = false;
  else
    return 1;
  // Offsets count from the byte-order mark, which is why the prefix was skipped first.
  const std::uint32_t ifd = Read32(exif + 4, big);
  if (ifd > size - 2) return 1;
  const std::uint32_t entries = Read16(exif + ifd, big);
  for (std::uint32_t i = 0; i < entries; ++i) {
    // Entries are 12 bytes each after a two-byte count: with ifd 8 they start at 10, 22, 34. The
    // 64-bit sum cannot wrap, even for a huge ifd.
    const std::uint64_t entry = std::uint64_t{ifd} + 2 + 12 * std::uint64_t{i};
    if (entry + 12 > size) break;
    const std::uint8_t* e = exif + entry;
    if (Read16(e, big) != OrientationTag) continue;
    if (Read16(e + 2, big) != 3 || Read32(e + 4, big) != 1) return 1;  // one SHORT
    // A single SHORT sits in the first two bytes of the four-byte value field in either byte
    // order, so reading all four would misread big-endian files.
    const std::uint32_t value = Read16(e + 8, big);
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}

int OrientationOf(const std::uint8_t* bytes, std::size_t size) {
  if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return JpegOrientation(bytes, size);
  if (size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0) return PngOrientation(bytes, size);
  if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WEBP", 4) == 0)
    return WebpOrientation(bytes, size);
  return 1;
}

}  // namespace backend::pictures::detail
