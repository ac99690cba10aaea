// The decoders below the seam with pictures the test makes: the middle square, the EXIF
// orientations, the area average, the limits read from the header, damaged and hostile bytes.
#include <gtest/gtest.h>

#include <string>

#include "backend/pictures.h"
#include "backend/pictures/internals.h"
#include "support/picture_files.h"

namespace {

using backend::pictures::DecodeSquare;
using backend::pictures::Square;
using backend::pictures::Verdict;
namespace make = test_pictures;

constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF,
                        Yellow = 0xFFFF00;

Verdict Decode(const std::string& bytes, int side, Square& out) {
  return DecodeSquare(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), side, out);
}

std::uint32_t At(const Square& s, int x, int y) { return s.pixels[std::size_t(y) * s.side + x]; }

// Within a JPEG's loss of each channel.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

TEST(PictureDecoding, KeepsTheMiddleSquareOfAWideAndATallPicture) {
  // 80 x 40: red and green bands outside the middle 40 x 40, which is blue above yellow.
  const auto wide = [](int x, int y) { return x < 20 ? Red : x >= 60 ? Green : y < 20 ? Blue : Yellow; };
  const auto tall = [&](int x, int y) { return wide(y, x); };  // the same, standing: 40 x 80
  Square square;
  ASSERT_EQ(Decode(make::Png(80, 40, wide), 8, square), Verdict::Decoded);
  ASSERT_EQ(square.side, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(square, x, y), y < 4 ? Blue : Yellow) << x << "," << y;
  ASSERT_EQ(Decode(make::Png(40, 80, tall), 8, square), Verdict::Decoded);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(square, x, y), x < 4 ? Blue : Yellow) << x << "," << y;
}

// The four quadrants as stored (red, green / blue, white) and where EXIF says they are seen.
struct Orientation {
  int tag;
  std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
};
constexpr Orientation Orientations[] = {
    {1, Red, Green, Blue, White},  {2, Green, Red, White, Blue},  // mirrored
    {3, White, Blue, Green, Red},  {4, Blue, White, Red, Green},  // half a turn, flipped
    {5, Red, Blue, Green, White},  {6, Blue, Red, White, Green},  // transposed, a quarter right
    {7, White, Green, Blue, Red},  {8, Green, White, Red, Blue},  // transverse, a quarter left
};

TEST(PictureDecoding, TurnsEachExifOrientationUprightInJpegAndPng) {
  const auto quadrants = [](int x, int y) {
    return y < 32 ? (x < 32 ? Red : Green) : (x < 32 ? Blue : White);
  };
  for (const Orientation& o : Orientations) {
    for (const bool jpeg : {true, false}) {
      SCOPED_TRACE(std::string(jpeg ? "JPEG" : "PNG") + " orientation " + std::to_string(o.tag));
      const std::string file = jpeg ? make::Jpeg(64, 64, quadrants, o.tag) : make::Png(64, 64, quadrants, o.tag);
      Square s;
      ASSERT_EQ(Decode(file, 16, s), Verdict::Decoded);
      EXPECT_TRUE(Near(At(s, 3, 3), o.topLeft, 8)) << std::hex << At(s, 3, 3);
      EXPECT_TRUE(Near(At(s, 12, 3), o.topRight, 8)) << std::hex << At(s, 12, 3);
      EXPECT_TRUE(Near(At(s, 3, 12), o.bottomLeft, 8)) << std::hex << At(s, 3, 12);
      EXPECT_TRUE(Near(At(s, 12, 12), o.bottomRight, 8)) << std::hex << At(s, 12, 12);
    }
  }
}

TEST(PictureDecoding, ReadsTheOrientationInEitherByteOrderAndIgnoresAHostileBlock) {
  using backend::pictures::detail::OrientationInExif;
  const auto of = [](const std::string& block) {
    return OrientationInExif(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
  };
  EXPECT_EQ(of(make::ExifBlock(6, true)), 6);
  EXPECT_EQ(of(make::ExifBlock(8, false)), 8);
  EXPECT_EQ(of(make::ExifBlock(9)), 1);  // no such orientation
  EXPECT_EQ(of(make::ExifBlock(0)), 1);
  std::string pointsAway = make::ExifBlock(6);
  pointsAway[6 + 4] = '\x7F';  // IFD0 far past the end
  EXPECT_EQ(of(pointsAway), 1);
  std::string tooManyEntries = make::ExifBlock(6);
  tooManyEntries[6 + 8] = '\xFF', tooManyEntries[6 + 9] = '\xFF';
  EXPECT_EQ(of(tooManyEntries.substr(0, 6 + 10 + 12)), 6);  // the entries that are there
  EXPECT_EQ(of(tooManyEntries.substr(0, 6 + 10 + 11)), 1);  // the one entry cut short
  EXPECT_EQ(of(std::string("Exif\0\0MM", 8)), 1);
}

TEST(PictureDecoding, AveragesTheAreaInsteadOfPickingPixels) {
  // One-pixel black and white checks: nearest sampling would give black or white, the area
  // average grey; a fully transparent picture lies on the tile's grey.
  const auto checks = [](int x, int y) { return (x + y) % 2 ? White : 0u; };
  Square s;
  ASSERT_EQ(Decode(make::Png(64, 64, checks), 8, s), Verdict::Decoded);
  for (std::uint32_t p : s.pixels) EXPECT_TRUE(Near(p, 0x808080, 1)) << std::hex << p;
  ASSERT_EQ(Decode(make::PngWithAlpha(16, 16, [](int, int) { return 0x00FF0000u; }), 4, s), Verdict::Decoded);
  for (std::uint32_t p : s.pixels) EXPECT_EQ(p, 0xC0C0C0u);
  // Smaller than the square: each pixel widened, colours kept.
  ASSERT_EQ(Decode(make::Png(2, 2, [](int x, int) { return x ? Blue : Red; }), 6, s), Verdict::Decoded);
  EXPECT_EQ(At(s, 0, 5), Red);
  EXPECT_EQ(At(s, 5, 0), Blue);
}

TEST(PictureDecoding, DecodesWebpAndALargeJpegAtReducedSize) {
  Square s;
  ASSERT_EQ(Decode(make::Webp(30, 20, [](int x, int) { return x < 15 ? Red : Blue; }), 10, s), Verdict::Decoded);
  EXPECT_EQ(At(s, 0, 0), Red);
  EXPECT_EQ(At(s, 9, 9), Blue);
  // 4000 x 3000 decodes at an eighth; the middle square's halves keep their colours.
  const std::string photo = make::Jpeg(4000, 3000, [](int x, int) { return x < 2000 ? Green : Yellow; }, 0, 80);
  ASSERT_EQ(Decode(photo, 105, s), Verdict::Decoded);
  EXPECT_TRUE(Near(At(s, 10, 50), Green, 8)) << std::hex << At(s, 10, 50);
  EXPECT_TRUE(Near(At(s, 95, 50), Yellow, 8)) << std::hex << At(s, 95, 50);
}

// A file's header patched to claim a size past the limits: refused before any pixel is read.
std::string PngClaiming(unsigned width, unsigned height) {
  std::string png = make::Png(4, 4, [](int, int) { return Red; });
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = char(width >> (24 - 8 * i));
    png[20 + i] = char(height >> (24 - 8 * i));
  }
  // IHDR's CRC over its type and data, as libpng checks it.
  std::uint32_t crc = 0xFFFFFFFF;
  for (int i = 12; i < 29; ++i) {
    crc ^= std::uint8_t(png[i]);
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  crc ^= 0xFFFFFFFF;
  for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
  return png;
}

std::string JpegClaiming(unsigned width, unsigned height) {
  std::string jpeg = make::Jpeg(16, 16, [](int, int) { return Red; });
  const std::size_t sof = jpeg.find("\xFF\xC0");
  jpeg[sof + 5] = char(height >> 8), jpeg[sof + 6] = char(height);
  jpeg[sof + 7] = char(width >> 8), jpeg[sof + 8] = char(width);
  return jpeg;
}

std::string WebpClaimingTheLargest() {
  std::string webp = make::Webp(4, 4, [](int, int) { return Red; });
  webp[21] = webp[22] = webp[23] = '\xFF';  // 14 bits of width - 1, then height - 1
  webp[24] = char(webp[24] | 0x0F);
  return webp;
}

TEST(PictureDecoding, RefusesWhatIsTooLargeDamagedOrNoPicture) {
  const std::string jpeg = make::Jpeg(64, 64, [](int x, int) { return x < 32 ? Red : Blue; });
  const std::string png = make::Png(64, 64, [](int x, int) { return x < 32 ? Red : Blue; });
  std::string oversized(backend::pictures::MaxFileBytes + 1, '\0');
  oversized.replace(0, jpeg.size(), jpeg);
  std::string badPngData = png;
  for (std::size_t i = 50; i < badPngData.size() - 12; ++i) badPngData[i] = char(i * 7);
  const struct {
    const char* what;
    std::string bytes;
    Verdict verdict;
  } cases[] = {
      {"PNG of 60 megapixels", PngClaiming(10000, 6000), Verdict::TooLarge},
      {"PNG one row past 50 megapixels", PngClaiming(50'000, 1001), Verdict::TooLarge},
      {"JPEG of 64 megapixels", JpegClaiming(8000, 8000), Verdict::TooLarge},
      {"WebP of 16384 x 16384", WebpClaimingTheLargest(), Verdict::TooLarge},
      {"over 20 MB", oversized, Verdict::TooLarge},
      {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2), Verdict::Damaged},
      {"JPEG with its header only", jpeg.substr(0, 200), Verdict::Damaged},
      {"PNG cut in half", png.substr(0, png.size() / 2), Verdict::Damaged},
      {"PNG with scrambled data", badPngData, Verdict::Damaged},
      {"PNG signature alone", png.substr(0, 8), Verdict::Damaged},
      {"WebP cut short", make::Webp(8, 8, [](int, int) { return Red; }).substr(0, 20), Verdict::Damaged},
      {"text", "a list of words\n", Verdict::NotAPicture},
      {"nothing", "", Verdict::NotAPicture},
      {"GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", Verdict::NotAPicture},
  };
  for (const auto& c : cases) {
    Square s;
    EXPECT_EQ(Decode(c.bytes, 35, s), c.verdict) << c.what;
    EXPECT_TRUE(s.pixels.empty()) << c.what;
  }
  Square s;
  EXPECT_EQ(Decode(jpeg, 0, s), Verdict::NotAPicture) << "a square of no side";
}

}  // namespace
