// Icons: the program's ICO resources and the built-in pictures of the IDI_ names.
#include "gdi/icons.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/resources.h"
#include "gdi/handle_table.h"
#include "gdi/raster.h"
#include "gdi/system_font.h"

namespace win::gdi {
namespace {

// The table takes this value as its upper limit, so loaded icons get handles below it and cannot
// collide with the built-in ones at 0xFF00 to 0xFF04.
constexpr std::uint16_t kStockIconBase = 0xFF00;
constexpr int kFirstStockId = 32512;  // IDI_APPLICATION
constexpr int kStockIconCount = 5;
constexpr int kSide = 32;

HandleTable<core::Image>& Icons() {
  static HandleTable<core::Image> table(kStockIconBase);
  return table;
}

// --- The built-in pictures: simple shapes with a sign from the system font, drawn double size.
struct Painter {
  // pixels and opaque run in parallel, row by row. Whatever no shape touches keeps opaque = 0 and
  // lets the background show through.
  core::Image image;
  Painter() {
    image.width = image.height = kSide;
    image.pixels.assign(kSide * kSide, 0);
    image.opaque.assign(kSide * kSide, 0);
  }
  void Set(int x, int y, std::uint32_t pixel) {
    // Points outside the picture are dropped, so the shapes and signs need no bounds checks of
    // their own.
    if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
    image.pixels[y * kSide + x] = pixel;
    image.opaque[y * kSide + x] = 1;
  }
  void Block(int left, int top, int right, int bottom, std::uint32_t pixel) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Set(x, y, pixel);
  }
  // A disc (or, with `triangle`, a triangle pointing up) with a one-pixel black rim.
  void Shape(bool triangle, std::uint32_t fill) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // The centre lies between pixels 15 and 16, which keeps the shapes symmetric on an even
        // side of 32.
        const double dx = x - 15.5, dy = y - 15.5;
        // The value grows towards the inside: below 0 is outside, from 0 to under 1 is rim, from 1
        // up is fill. For the disc on row 15, x = 1 gives about -0.01 (outside), x = 2 about 0.99
        // (rim) and x = 3 about 1.99 (fill).
        const double inside = triangle ? (y - 2) - 2.0 * std::abs(dx) + 1 : 14.5 - std::sqrt(dx * dx + dy * dy);
        // The triangle's row 30 is refused as fill and falls through to the rim branch, which
        // draws the black base line.
        if (inside >= 1.0 && (!triangle || y < 30))
          Set(x, y, fill);
        else if (inside >= 0.0 && (!triangle || y <= 30))
          Set(x, y, kBlack);
      }
  }
  // Each inked glyph pixel becomes a 2 x 2 block. The sign is centred across the picture, while
  // the caller picks its top to suit the shape.
  void Sign(unsigned char c, int top, std::uint32_t pixel) {
    const Glyph& g = SystemGlyph(c);
    const int left = (kSide - 2 * g.width) / 2;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.ink[static_cast<std::size_t>(y) * g.width + x])
          Block(left + 2 * x, top + 2 * y, left + 2 * x + 2, top + 2 * y + 2, pixel);
  }
};

core::Image BuiltInIcon(int id) {
  Painter p;
  switch (id - kFirstStockId) {
    case 0:  // a window: frame, caption bar, white inside
      // Later blocks paint over earlier ones. The caption covers rows 5 to 8 and the white area
      // starts at row 10, so row 9 stays black as a dividing line.
      p.Block(2, 4, 30, 28, kBlack);
      p.Block(3, 5, 29, 9, 0x000080);
      p.Block(3, 10, 29, 27, kWhite);
      break;
    case 1: p.Shape(false, 0xFF0000); p.Sign('X', 7, kWhite); break;
    case 2: p.Shape(false, kWhite); p.Sign('?', 6, kBlack); break;
    case 3: p.Shape(true, 0xFFFF00); p.Sign('!', 9, kBlack); break;
    default: p.Shape(false, kWhite); p.Sign('i', 6, 0x0000FF); break;
  }
  return p.image;
}

// The pictures are drawn once, on first use, and then stay. The slot is used as an index
// unchecked, so callers must first make sure it is in range.
const core::Image& StockIcon(int slot) {
  static std::array<core::Image, kStockIconCount> icons = [] {
    std::array<core::Image, kStockIconCount> all;
    for (int i = 0; i < kStockIconCount; ++i) all[i] = BuiltInIcon(kFirstStockId + i);
    return all;
  }();
  return icons[slot];
}

bool IsStockIcon(HICON icon) {
  return icon.value >= kStockIconBase && icon.value < kStockIconBase + kStockIconCount;
}

}  // namespace

const core::Image* IconImage(HICON icon) {
  if (IsStockIcon(icon)) return &StockIcon(icon.value - kStockIconBase);
  return Icons().Find(icon.value);
}

// The built-in pictures live outside the table, so they are neither released here nor counted
// below.
void ReleaseAllIcons() { Icons().Clear(); }
int LiveIconCount() { return Icons().Count(); }

}  // namespace win::gdi

namespace win {

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!instance) {
    if (!IS_INTRESOURCE(name)) return 0;
    // The name carries a number in place of a pointer. 32513 gives slot 1 and so the handle
    // 0xFF01.
    const int slot = static_cast<int>(reinterpret_cast<std::uintptr_t>(name)) - gdi::kFirstStockId;
    if (slot < 0 || slot >= gdi::kStockIconCount) return 0;
    return HICON(static_cast<std::uint16_t>(gdi::kStockIconBase + slot));
  }
  const res::BinaryResource* file = core::FindBinary(res::BinaryKind::Icon, name);
  if (file == nullptr) return 0;
  std::optional<core::Image> image = core::DecodeIcon(file->data, file->size);
  if (!image) return 0;
  // Loading the same name twice makes two entries, each with its own handle to destroy. A full
  // table gives 0, like the failures above.
  return HICON(gdi::Icons().Add(std::move(*image)));
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  const core::Image* image = gdi::IconImage(icon);
  if (image == nullptr) return FALSE;
  return gdi::DrawOn(dc, [&](gdi::DeviceContext&, gdi::Canvas& canvas) {
    const std::size_t n = image->pixels.size();
    std::vector<std::uint32_t> andMask(n), xorImage(n);
    for (std::size_t i = 0; i < n; ++i) {
      // An opaque pixel is first cleared by AND with black, then XOR puts its colour in. A clear
      // pixel is ANDed with white, which keeps the destination, and the built-in pictures' 0 then
      // changes nothing in the XOR.
      andMask[i] = image->opaque[i] ? gdi::kBlack : gdi::kWhite;
      // ComposeBlock reduces the pattern to black or white but not the source pixels, so this has
      // to happen here.
      xorImage[i] = canvas.monochrome ? gdi::MonoPixel(image->pixels[i]) : image->pixels[i];
    }
    const RECT area{x, y, x + image->width, y + image->height};
    // The AND pass must come first; after the XOR it would wipe out the opaque pixels just drawn.
    gdi::ComposeBlock(canvas, area, gdi::RopIndex(SRCAND), 0, {andMask.data(), image->width});
    gdi::ComposeBlock(canvas, area, gdi::RopIndex(SRCINVERT), 0, {xorImage.data(), image->width});
  });
}

BOOL DestroyIcon(HICON icon) {
  if (gdi::IsStockIcon(icon)) return TRUE;  // shared pictures stay
  return gdi::Icons().Remove(icon.value) ? TRUE : FALSE;
}

// The result is the reverse of DestroyIcon's: FALSE means the icon was released.
BOOL FreeResource(HICON icon) { return DestroyIcon(icon) ? FALSE : TRUE; }

}  // namespace win
