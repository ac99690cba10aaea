/*
 * Supplies the pictures and encoded files the tests compare against, and the resource table
 * through which LoadBitmap and LoadIcon find them by name. Each is built on first use and kept in
 * a function's static variable, so references and data pointers stay valid until the program ends.
 * The sixteen-colour pictures copy a palette set up at program start, so they must not be asked
 * for from another file's static initialiser.
 */
#include "test_resources.h"

#include <array>

#include "win/resource.h"

namespace gditest {
namespace {

const std::vector<std::uint32_t> kSixteen = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

Picture MakeIcon() {
  // Starts as a covered red square, index 9, into which the clear corner and the inverting pixel
  // are then cut.
  Picture p{32, 32, 4, kSixteen, std::vector<std::uint32_t>(32 * 32, 9), {}, {}};
  p.clear.assign(32 * 32, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      p.clear[y * 32 + x] = 1;
      p.values[y * 32 + x] = 0;  // black: the screen shows unchanged
    }
  p.clear[31 * 32 + 31] = 1;
  p.values[31 * 32 + 31] = 15;  // white over a clear pixel inverts the screen
  return p;
}

Bytes MakeCursor() {
  Picture p{32, 32, 1, {0x000000, 0xFFFFFF}, std::vector<std::uint32_t>(32 * 32, 0), {}, {}};
  // Clear and black everywhere leaves the screen as it is; the hot spot alone is then covered and
  // made white.
  p.clear.assign(32 * 32, 1);
  p.clear[1 * 32 + 10] = 0;
  p.values[1 * 32 + 10] = 1;
  return IconFile(p, 2, 10, 1);
}

}  // namespace

const Picture& Tiny4() {
  // Red, green, blue above black, light grey, white. The order differs between the rows, so a
  // wrong row order shows.
  static const Picture p{3, 2, 4, kSixteen, {9, 10, 12, 0, 7, 15}, {}, {}};
  return p;
}
const Picture& Mono9() {
  // Nine pixels need a second byte in each row, which tests bit order and padding together.
  static const Picture p{9, 2, 1, {0x000000, 0xFFFFFF},
                         {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {}, {}};
  return p;
}
const Picture& Top24() {
  // No palette: the values are the colours themselves. A row has 6 bytes of pixels and 2 of
  // padding.
  static const Picture p{2, 2, 24, {}, {0x123456, 0xABCDEF, 0x010203, 0xFEDCBA}, {}, {}};
  return p;
}
const Picture& Icon32() {
  static const Picture p = MakeIcon();
  return p;
}
const Bytes& Tiny4File() {
  static const Bytes b = BmpFile(Tiny4());
  return b;
}
const Bytes& Icon32File() {
  static const Bytes b = IconFile(Icon32());
  return b;
}
const Bytes& CursorFile() {
  static const Bytes b = MakeCursor();
  return b;
}

}  // namespace gditest

namespace win::res {

// The tests bring their own resources in place of the program's.
const ResourceTable& ProgramResources() {
  using gditest::BmpFile;
  // These must be static like the table, which is handed pointers into their bytes.
  static const gditest::Bytes mono = BmpFile(gditest::Mono9());
  static const gditest::Bytes top = BmpFile(gditest::Top24(), true);
  static const std::array<BinaryResource, 4> binaries = {{
      {BinaryKind::Bitmap, "TINY4", gditest::Tiny4File().data(), gditest::Tiny4File().size()},
      {BinaryKind::Bitmap, "MONO9", mono.data(), mono.size()},
      {BinaryKind::Bitmap, "TOP24", top.data(), top.size()},
      {BinaryKind::Icon, "ICON32", gditest::Icon32File().data(), gditest::Icon32File().size()},
  }};
  static const ResourceTable table{{}, {}, {}, {}, binaries};
  return table;
}

}  // namespace win::res
