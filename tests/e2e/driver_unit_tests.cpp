// The driver's display-free parts: the PNG files it leaves, the bitmaps it recognises and the
// notes it hears, on inputs whose answers are known.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "e2e/driver/audio_analysis.h"
#include "e2e/driver/bmp_file.h"
#include "e2e/driver/checksums.h"
#include "e2e/driver/picture_recognition.h"
#include "e2e/driver/png_codec.h"

namespace e2e {
namespace {

TEST(ChecksumTest, KnownAnswers) {
  const auto* digits = reinterpret_cast<const std::uint8_t*>("123456789");
  EXPECT_EQ(Crc32(digits, 9), 0xCBF43926u);
  EXPECT_EQ(Crc32(digits + 4, 5, Crc32(digits, 4)), 0xCBF43926u);  // continued
  EXPECT_EQ(Adler32(reinterpret_cast<const std::uint8_t*>("Wikipedia"), 9), 0x11E60398u);
  EXPECT_EQ(Adler32(nullptr, 0), 1u);
}

Image Gradient(int width, int height) {
  Image image = Image::Filled(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.Set(x, y, std::uint32_t(x * 7 % 256) << 16 | (y * 13 % 256) << 8 | (x ^ y) % 256);
  }
  return image;
}

TEST(PngTest, RoundTripsSmallAndMultiBlockImages) {
  // 1 x 1; and 200 x 150, whose 90150 bytes of rows need two stored blocks.
  for (const Image& image : {Gradient(1, 1), Gradient(200, 150)}) {
    const std::vector<std::uint8_t> file = EncodePng(image);
    ASSERT_EQ(std::memcmp(file.data(), "\x89PNG\r\n\x1A\n", 8), 0);
    const std::optional<Image> back = DecodePng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, image.width);
    EXPECT_EQ(back->height, image.height);
    EXPECT_EQ(back->pixels, image.pixels);
  }
}

TEST(PngTest, RejectsDamagedFiles) {
  const std::vector<std::uint8_t> good = EncodePng(Gradient(20, 10));
  std::vector<std::uint8_t> flipped = good;
  flipped[60] ^= 0x01;  // inside the image data: the chunk's CRC no longer fits
  std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<std::uint8_t> hugeLength = good;
  hugeLength[33] = 0x7F;  // IDAT's length field claims more than the file holds
  for (const auto& bad : {flipped, cut, hugeLength, std::vector<std::uint8_t>{}}) {
    EXPECT_FALSE(DecodePng(bad));
  }
}

TEST(BmpTest, ReadsTheProgramsSixteenColourBitmaps) {
  const std::optional<Image> back = LoadBmp(SourceBitmapDir() / "T0.bmp");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 42);
  EXPECT_EQ(back->height, 42);
  const std::optional<Image> digit = LoadBmp(SourceBitmapDir() / "DIGIT8.bmp");
  ASSERT_TRUE(digit);
  EXPECT_EQ(digit->width, 13);
  EXPECT_EQ(digit->height, 25);
  EXPECT_FALSE(LoadBmp(SourceBitmapDir() / "NOSUCH.bmp"));
}

// Every face must be told from every other by its turning part alone, or a test could not
// say which face a tile shows in the middle of a game.
TEST(RecognitionTest, EveryTileIsRecognisedAsItselfWherePlaced) {
  const BitmapSet tiles = LoadTileBitmaps();
  ASSERT_TRUE(tiles.missing.empty()) << tiles.missing.front();
  ASSERT_EQ(tiles.bitmaps.size(), 77u);
  Image screen = Image::Filled(120, 90, 0x008080);
  for (const NamedBitmap& tile : tiles.bitmaps) {
    Paste(screen, tile.image, 30, 20);
    EXPECT_EQ(RecognizeTile(tiles, screen, 30, 20), tile.name);
    EXPECT_EQ(RecognizeTile(tiles, screen, 30, 20, WholeTileArea), tile.name);
    EXPECT_EQ(RecognizeTile(tiles, screen, 31, 20), UnknownPicture);  // one pixel off
  }
  EXPECT_EQ(RecognizeTile(tiles, screen, 100, 70), UnknownPicture);  // partly off the screen
  EXPECT_EQ(RecognizeTile(tiles, Image::Filled(42, 42, 0), 0, 0), UnknownPicture);
}

TEST(RecognitionTest, ReadsClockDigits) {
  const BitmapSet digits = LoadDigitBitmaps();
  ASSERT_EQ(digits.bitmaps.size(), 10u);
  Image screen = Image::Filled(60, 30, 0xC0C0C0);
  const int shown[] = {0, 0, 7};
  for (int p = 0; p < 3; ++p) Paste(screen, digits.bitmaps[shown[p]].image, 5 + 13 * p, 2);
  EXPECT_EQ(ReadDigits(digits, screen, 5, 2, 3), 7);
  EXPECT_EQ(ReadDigits(digits, screen, 18, 2, 2), 7);
  EXPECT_EQ(ReadDigits(digits, screen, 4, 2, 3), -1);
  for (int d = 0; d <= 9; ++d) {
    Paste(screen, digits.bitmaps[d].image, 5, 2);
    EXPECT_EQ(ReadDigits(digits, screen, 5, 2, 1), d);
  }
}

constexpr int Rate = 22050;

void AppendSquare(std::vector<std::int16_t>& samples, double hz, double ms, int amplitude = 8000) {
  const auto count = static_cast<std::size_t>(ms * Rate / 1000);
  const double phase = 0.25;  // start mid-cycle, as a real note may
  for (std::size_t i = 0; i < count; ++i) {
    const double cycles = phase + hz * double(i) / Rate;
    samples.push_back(static_cast<std::int16_t>(cycles - std::floor(cycles) < 0.5 ? amplitude : -amplitude));
  }
}

void AppendSilence(std::vector<std::int16_t>& samples, double ms, std::int16_t level = 0) {
  samples.insert(samples.end(), static_cast<std::size_t>(ms * Rate / 1000), level);
}

TEST(AudioAnalysisTest, SplitsNotesAtSilenceWithTheirFrequencyAndLength) {
  std::vector<std::int16_t> samples;
  AppendSilence(samples, 30);
  AppendSquare(samples, 1000, 100);
  AppendSilence(samples, 39, 20);  // quiet is not only zero
  AppendSquare(samples, 2000, 100);
  AppendSilence(samples, 6);
  AppendSquare(samples, 1500, 200);  // ends the capture without silence after it
  const std::vector<Note> notes = SplitNotes(samples, Rate);
  ASSERT_EQ(notes.size(), 3u) << DescribeNotes(notes);
  const double hz[] = {1000, 2000, 1500}, ms[] = {100, 100, 200}, start[] = {30, 169, 275};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(notes[i].frequencyHz, hz[i], hz[i] * 0.002) << DescribeNotes(notes);
    EXPECT_NEAR(notes[i].lengthMs, ms[i], 0.1) << DescribeNotes(notes);
    EXPECT_NEAR(notes[i].startMs, start[i], 0.1) << DescribeNotes(notes);
  }
}

TEST(AudioAnalysisTest, ShortDropsStayInsideANote) {
  std::vector<std::int16_t> samples;
  AppendSquare(samples, 1500, 50);
  AppendSilence(samples, 3);  // below the 5 ms gap
  AppendSquare(samples, 1500, 50);
  ASSERT_EQ(SplitNotes(samples, Rate).size(), 1u);
  EXPECT_TRUE(SplitNotes(std::vector<std::int16_t>(Rate, 0), Rate).empty());
  EXPECT_TRUE(SplitNotes({}, Rate).empty());
  EXPECT_TRUE(SplitNotes(samples, 0).empty());
}

TEST(AudioAnalysisTest, ReadsLittleEndianSamples) {
  EXPECT_EQ(SamplesFromBytes({0x34, 0x12, 0xFF, 0xFF, 0x07}), (std::vector<std::int16_t>{0x1234, -1}));
}

}  // namespace
}  // namespace e2e
