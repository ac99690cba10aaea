// Creating and loading bitmaps.
#include <array>

#include "core/images.h"
#include "core/resources.h"
#include "gdi/raster.h"
#include "win/faults.h"

namespace win {
namespace {

constexpr long long kMaxPixels = 1 << 26;  // a bitmap larger than the largest screen is a fault

// The 16 colours of a 4-bit device bitmap, in the environment's order.
constexpr std::array<std::uint32_t, 16> kVgaColours = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

bool KnownDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}
// The depths whose initial bits can be converted; 8 and 16 bits are accepted only for bitmaps
// created without data.
bool ReadableDepth(int bits) { return bits == 1 || bits == 4 || bits == 24 || bits == 32; }

// Device-format rows (each padded to a WORD, or `stride` bytes when that is larger).
void ReadDeviceBits(core::Surface& surface, int bits, const unsigned char* data, int stride) {
  for (int y = 0; y < surface.height; ++y) {
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    std::uint32_t* out = surface.Row(y);
    for (int x = 0; x < surface.width; ++x) {
      // Up to 8 bits, pixels share bytes: at 4 bits, pixel 5 lies in byte 5 * 4 / 8 = 2, in its
      // low half.
      const unsigned char packed = bits <= 8 ? row[core::PackedByteOf(x, bits)] : 0;
      switch (bits) {
        case 1: out[x] = core::PackedIndexOf(packed, x, 1) ? gdi::kWhite : gdi::kBlack; break;
        case 4: out[x] = kVgaColours[core::PackedIndexOf(packed, x, 4)]; break;
        default: {
          // Bytes lie in the order blue, green, red. At 32 bits the step is 4 and the fourth byte
          // is ignored.
          const unsigned char* p = row + static_cast<std::ptrdiff_t>(x) * (bits / 8);
          out[x] = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
        }
      }
    }
  }
}

// Takes the surface by value, so that callers can move their pixels in without a copy.
HBITMAP AddBitmap(core::Surface surface, int bits) {
  return HBITMAP(gdi::AddObject({gdi::Bitmap{std::move(surface), bits, 0}}));
}

// No fault check: the public calls make it once each.
HBITMAP MakeBitmap(int width, int height, int bits, const void* data, int stride) {
  if (width < 0 || height < 0 || !KnownDepth(bits)) return 0;
  // A zero size is no error: it gives a 1 x 1 monochrome bitmap, whatever data was passed. The
  // depth is checked before this, so an unknown one is refused even here.
  if (width == 0 || height == 0) return AddBitmap(core::Surface(1, 1, 0), 1);
  // Multiplied as long long, since the product of two large int sizes would overflow an int. 8192
  // x 8192 equals the limit and still passes.
  if (static_cast<long long>(width) * height > kMaxPixels) return 0;
  if (data != nullptr && !ReadableDepth(bits)) return 0;
  core::Surface surface(width, height, 0);
  if (data != nullptr) {
    // Rows are padded to 16 bits: 10 pixels of 4 bits are 40 bits, rounded up to 3 words or 6
    // bytes. A smaller stride, such as the 0 from CreateBitmap, gives way to this minimum.
    const int minimum = (width * bits + 15) / 16 * 2;
    ReadDeviceBits(surface, bits, static_cast<const unsigned char*>(data),
                   stride > minimum ? stride : minimum);
  }
  return AddBitmap(std::move(surface), bits);
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (faults::ShouldFail(faults::Site::CreateBitmap)) return 0;
  // Limiting both factors first keeps their product at 1024 or less, so it fits an int; MakeBitmap
  // then decides whether that depth is known.
  if (planes == 0 || planes > 32 || bitsPerPixel > 32) return 0;
  return MakeBitmap(width, height, static_cast<int>(planes * bitsPerPixel), bits, 0);
}

HBITMAP CreateBitmapIndirect(const BITMAP* b) {
  if (faults::ShouldFail(faults::Site::CreateBitmap)) return 0;
  if (b == nullptr || b->bmPlanes == 0) return 0;
  return MakeBitmap(b->bmWidth, b->bmHeight, b->bmPlanes * b->bmBitsPixel, b->bmBits,
                    b->bmWidthBytes);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (faults::ShouldFail(faults::Site::CreateBitmap)) return 0;
  int bits = gdi::kDisplayBitsPerPixel;
  if (dc) {
    gdi::DeviceContext* context = gdi::FindDC(dc);
    if (context == nullptr) return 0;
    // A display context, like no context at all, gives the display's depth. A memory context
    // passes on the depth of its selected bitmap, so a copy between the two needs no colour
    // conversion.
    if (!context->display) {
      const gdi::Bitmap* selected = gdi::FindAs<gdi::Bitmap>(context->bitmap);
      bits = selected ? selected->bitsPerPixel : 1;
    }
  }
  return MakeBitmap(width, height, bits, nullptr, 0);
}

// The pixels stay in the file until they are first needed (gdi::PixelsOf); the file is read
// far enough to know that they will decode.
HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  if (faults::ShouldFail(faults::Site::CreateBitmap)) return 0;
  const res::BinaryResource* file = core::FindBinary(res::BinaryKind::Bitmap, name);
  if (file == nullptr) return 0;
  std::optional<core::Image> size = core::ReadBmpSize(file->data, file->size);
  if (!size) return 0;
  gdi::Bitmap bitmap;
  bitmap.surface.width = size->width;
  bitmap.surface.height = size->height;
  bitmap.bitsPerPixel = size->bitsPerPixel;
  bitmap.file = file->data;
  bitmap.fileSize = file->size;
  return HBITMAP(gdi::AddObject({std::move(bitmap)}));
}

}  // namespace win

namespace win::gdi {

core::Surface& PixelsOf(Bitmap& bitmap) {
  if (bitmap.file == nullptr) return bitmap.surface;
  std::optional<core::Image> image = core::DecodeBmp(bitmap.file, bitmap.fileSize);
  bitmap.file = nullptr;
  core::Surface& s = bitmap.surface;
  s = core::Surface(s.width, s.height);
  if (!image) return s;  // LoadBitmap read that it decodes
  s.pixels = std::move(image->pixels);
  // A two-colour file becomes a monochrome bitmap, each colour the nearer of black and white.
  if (image->bitsPerPixel == 1)
    for (std::uint32_t& p : s.pixels) p = MonoPixel(p);
  return s;
}

}  // namespace win::gdi
