// Decoding BMP, ICO and CUR files, and damaged ones.
#include "core/images.h"

#include <gtest/gtest.h>

#include "test_resources.h"

namespace gditest {
namespace {

using win::core::DecodeBmp;
using win::core::DecodeCursor;
using win::core::DecodeIcon;
using win::core::ReadBmpSize;

// Turns a picture's values into the 0x00RRGGBB colours a decoder should give. With an empty
// palette the values are colours already; otherwise each is an index and must lie within the
// palette, since the lookup is unchecked. For the 8-bit picture below, index 1 becomes 0x405060.
std::vector<std::uint32_t> Colours(const Picture& p) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t v : p.values) out.push_back(p.palette.empty() ? v : p.palette[v]);
  return out;
}

TEST(ImagesTest, BitmapsOfEveryDepthAndRowOrderDecode) {
  struct Case {
    const char* what;
    Picture picture;
    bool topDown;
  };
  // The top row (0, 1) differs from the bottom row (1, 0), so a decoder that gets the row order
  // wrong fails the pixel comparison.
  Picture eight{2, 3, 8, {0x102030, 0x405060, 0x708090}, {0, 1, 2, 2, 1, 0}, {}, {}};
  Picture thirtyTwo{1, 2, 32, {}, {0x00FF8000, 0x00123456}, {}, {}};
  const Case cases[] = {{"4-bit", Tiny4(), false},      {"1-bit, padded rows", Mono9(), false},
                        {"24-bit top-down", Top24(), true}, {"8-bit", eight, false},
                        {"32-bit", thirtyTwo, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes file = BmpFile(c.picture, c.topDown);
    auto image = DecodeBmp(file.data(), file.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, c.picture.width);
    EXPECT_EQ(image->height, c.picture.height);
    EXPECT_EQ(image->bitsPerPixel, c.picture.bits);
    EXPECT_EQ(image->pixels, Colours(c.picture));
    // Reading the size alone gives the same, without the pixels.
    auto size = ReadBmpSize(file.data(), file.size());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, image->width);
    EXPECT_EQ(size->height, image->height);
    EXPECT_EQ(size->bitsPerPixel, image->bitsPerPixel);
    EXPECT_TRUE(size->pixels.empty());
  }
}

TEST(ImagesTest, DamagedFilesGiveNothing) {
  const Bytes good = Tiny4File();
  // Damages a fresh copy each time, so a case has just one fault. Offsets are written as 14 + n
  // because the info header follows the 14-byte file header. The width is little-endian at n = 4
  // to 7, so 0x7F in its top byte turns 3 into 0x7F000003.
  auto damaged = [&](std::size_t at, unsigned char value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  const Bytes cases[] = {
      Bytes(good.begin(), good.end() - 1),  // a pixel row cut short
      Bytes(good.begin(), good.begin() + 20),
      damaged(0, 'X'),                      // not "BM"
      damaged(14 + 14, 5),                  // 5 bits per pixel
      damaged(14 + 16, 1),                  // compressed
      damaged(14 + 7, 0x7F),                // a width of 2 billion
      damaged(14 + 0, 200),                 // a header longer than the file
      {},
  };
  for (const Bytes& b : cases) {
    EXPECT_FALSE(DecodeBmp(b.data(), b.size()));
    EXPECT_FALSE(ReadBmpSize(b.data(), b.size())) << "a bitmap loaded by its size must decode later";
  }
  const Bytes icon = Icon32File();
  // An icon's mask comes after its picture. At 32 rows of 4 bytes it takes 128 bytes, so losing
  // 200 cuts into the picture too.
  EXPECT_FALSE(DecodeIcon(icon.data(), icon.size() - 200));
  EXPECT_FALSE(DecodeIcon(good.data(), good.size()));  // a bitmap is no icon
  EXPECT_FALSE(DecodeCursor(icon.data(), icon.size()));  // nor is an icon a cursor
}

TEST(ImagesTest, IconsCarryTheirMaskAndCursorsTheirHotSpot) {
  const Bytes icon = Icon32File();
  auto image = DecodeIcon(icon.data(), icon.size());
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 32);
  ASSERT_EQ(image->height, 32);
  EXPECT_EQ(image->opaque[0], 0);           // the clear corner
  EXPECT_EQ(image->opaque[8], 1);
  EXPECT_EQ(image->pixels[8], 0xFF0000u);   // colour 9 of the 16
  EXPECT_EQ(image->opaque[32 * 32 - 1], 0);
  // A clear pixel must keep its colour: drawing XORs it onto the screen, so clear and white
  // inverts what is there.
  EXPECT_EQ(image->pixels[32 * 32 - 1], 0xFFFFFFu);

  const Bytes cursor = CursorFile();
  auto arrow = DecodeCursor(cursor.data(), cursor.size());
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->hotX, 10);
  EXPECT_EQ(arrow->hotY, 1);
  // Row 1, column 10 is the hot spot itself; pixels are indexed as y * width + x from the top row.
  EXPECT_EQ(arrow->opaque[1 * 32 + 10], 1);
  EXPECT_EQ(arrow->pixels[1 * 32 + 10], 0xFFFFFFu);
  EXPECT_EQ(arrow->opaque[0], 0);

  // 32-bit icons: alpha decides what is covered.
  Picture alpha{32, 32, 32, {}, std::vector<std::uint32_t>(32 * 32, 0x00ABCDEF), {}, {}};
  alpha.alpha.assign(32 * 32, 255);
  alpha.alpha[5] = 0;
  const Bytes file = IconFile(alpha);
  auto deep = DecodeIcon(file.data(), file.size());
  ASSERT_TRUE(deep);
  EXPECT_EQ(deep->opaque[5], 0);
  // Under zero alpha the file's 0xABCDEF must be dropped. Left in, it would be XORed onto the
  // screen where nothing should show.
  EXPECT_EQ(deep->pixels[5], 0u);
  EXPECT_EQ(deep->opaque[6], 1);
  EXPECT_EQ(deep->pixels[6], 0xABCDEFu);
}

}  // namespace
}  // namespace gditest
