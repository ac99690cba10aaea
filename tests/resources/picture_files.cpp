/*
 * Decodes embedded BMP, icon and cursor files into palette indices with the top row first, and
 * looks resources up by name. ReadBmp and ReadIconFile check their own file headers, then hand the
 * bitmap inside to ReadDib, which checks its header and palette and unpacks the rows. ReadDib
 * returns where the colour rows end: the BMP reader uses that to demand that nothing follows, the
 * icon reader to find the mask. Any departure from the expected layout gives an empty result, not
 * a partial picture.
 */
#include "picture_files.h"

#include <array>
#include <strings.h>

namespace resources_test {
namespace {

// Builds the value from single bytes, low byte first, so neither alignment nor the host's byte
// order matters: 34 12 reads as 0x1234. Callers must make sure that the bytes exist.
unsigned Get16(const unsigned char* p) { return p[0] | p[1] << 8; }
std::uint32_t Get32(const unsigned char* p) { return Get16(p) | std::uint32_t(Get16(p + 2)) << 16; }

constexpr std::array<std::uint32_t, 16> kVga = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// DIB rows are padded to a multiple of 4 bytes. A 42-pixel row at 4 bits has 168 bits, giving (168
// + 31) / 32 * 4 = 24 bytes.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// Reads the header, palette and rows of a DIB at `dib`; `rows` is the height of the colour image
// (half the header's height for icons). Returns the offset after the colour rows, or 0.
unsigned long ReadDib(const unsigned char* dib, unsigned long size, int rows, Bitmap& out) {
  if (size < 40 || Get32(dib) != 40 || Get16(dib + 12) != 1) return 0;
  out.width = int(Get32(dib + 4));
  out.bitsPerPixel = int(Get16(dib + 14));
  if (Get32(dib + 16) != 0 || out.width <= 0 || rows <= 0) return 0;
  if (out.bitsPerPixel != 1 && out.bitsPerPixel != 4) return 0;
  const int colours = 1 << out.bitsPerPixel;
  // A colour count of 0 in the header stands for the full palette of the depth, so both 0 and the
  // explicit number are accepted.
  const unsigned long used = Get32(dib + 32);
  if (used != 0 && used != unsigned(colours)) return 0;
  const unsigned long palette = 40, bits = palette + 4 * colours;
  const unsigned long row = RowBytes(out.width, out.bitsPerPixel);
  if (bits + row * rows > size) return 0;
  for (int i = 0; i < colours; ++i) {
    const unsigned char* q = dib + palette + 4 * i;
    const std::uint32_t rgb = q[2] << 16 | q[1] << 8 | q[0];
    // A 1-bit image must have black then white as its palette, a 4-bit one exactly kVga. This lets
    // tests compare palette indices as if they were colours.
    if (rgb != (colours == 2 ? (i ? 0xFFFFFFu : 0u) : kVga[i]) || q[3] != 0) return 0;
  }
  out.height = rows;
  out.pixels.assign(std::size_t(out.width) * rows, 0);
  for (int y = 0; y < rows; ++y) {
    // Rows are stored bottom up: with 42 rows, y = 0 reads stored row 41.
    const unsigned char* line = dib + bits + row * (rows - 1 - y);
    // The leftmost pixel sits in the highest bits of a byte, so at 4 bits an even x takes the
    // upper half and an odd x the lower.
    for (int x = 0; x < out.width; ++x)
      out.pixels[y * out.width + x] = out.bitsPerPixel == 4 ? (line[x / 2] >> (x % 2 ? 0 : 4)) & 15
                                                            : (line[x / 8] >> (7 - x % 8)) & 1;
  }
  return bits + row * rows;
}

}  // namespace

std::optional<Bitmap> ReadBmp(const unsigned char* data, unsigned long size) {
  if (size < 14 + 40 || data[0] != 'B' || data[1] != 'M' || Get32(data + 2) != size) return {};
  const long height = std::int32_t(Get32(data + 14 + 8));
  // Pixels must start at 118, right after the 14-byte file header, the 40-byte info header and 16
  // palette entries of 4 bytes. A negative height would mean rows stored top down, which ReadDib
  // does not handle.
  if (Get32(data + 10) != 14 + 40 + 64 || height <= 0) return {};
  Bitmap b;
  const unsigned long end = ReadDib(data + 14, size - 14, int(height), b);
  if (end == 0 || b.bitsPerPixel != 4 || 14 + end != size) return {};
  return b;
}

std::optional<IconFile> ReadIconFile(const unsigned char* data, unsigned long size) {
  // 22 bytes are the 6-byte directory header plus one 16-byte entry, and exactly one image is
  // accepted.
  if (size < 22 || Get16(data) != 0 || Get16(data + 4) != 1) return {};
  IconFile f;
  f.type = int(Get16(data + 2));
  f.width = data[6];
  f.height = data[7];
  if (f.type == 2) f.hotX = int(Get16(data + 10)), f.hotY = int(Get16(data + 12));
  const unsigned long length = Get32(data + 14), offset = Get32(data + 18);
  if ((f.type != 1 && f.type != 2) || offset + length != size) return {};
  const unsigned char* dib = data + offset;
  // The header's height counts the colour image and the mask together, so a 32-pixel icon states
  // 64.
  if (std::int32_t(Get32(dib + 8)) != 2 * f.height || int(Get32(dib + 4)) != f.width) return {};
  const unsigned long maskAt = ReadDib(dib, length, f.height, f.colour);
  if (maskAt == 0) return {};
  f.bitsPerPixel = f.colour.bitsPerPixel;
  const unsigned long row = RowBytes(f.width, 1);
  // The mask has its own row padding at 1 bit per pixel, 4 bytes for a width of 32, and must end
  // exactly where the image data ends.
  if (maskAt + row * f.height != length) return {};
  f.clear.assign(std::size_t(f.width) * f.height, false);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      f.clear[y * f.width + x] = (dib[maskAt + row * (f.height - 1 - y) + x / 8] >> (7 - x % 8)) & 1;
  return f;
}

// Ignores case in the name and returns the first match of that kind in table order, or null.
const win::res::BinaryResource* FindBinary(win::res::BinaryKind kind, const std::string& name) {
  for (const auto& b : win::res::ProgramResources().binaries)
    if (b.kind == kind && strcasecmp(b.name, name.c_str()) == 0) return &b;
  return nullptr;
}

std::vector<std::string> FaceNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 53; ++i) names.push_back("T" + std::to_string(i));
  for (const char* n : {"BASEBAL1", "BASEBAL2", "FLAG1",    "FLAG2",   "JOKER",   "PIRATE",
                        "SANTACLA", "GIFT1",    "GIFT2",    "TAMPET1", "TAMPET2", "HOUSE1",
                        "HOUSE2",   "WORLD1",   "WORLD2",   "WORLD3",  "SAND1",   "SAND2",
                        "COFFEE1",  "COFFEE2",  "COFFEE3",  "AIRPLAN", "STARSHIP"})
    names.push_back(n);
  return names;
}

}  // namespace resources_test
