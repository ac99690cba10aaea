// The embedded pictures: every bitmap by name with its size and depth; the icon and the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "picture_files.h"

namespace resources_test {
namespace {

using win::res::BinaryKind;

struct Expected {
  std::string name;
  int width, height;
};

// Lists each distinct name once: 5 fixed pictures, 76 faces and 10 digits make 91. ABOUT appears
// once here although the resources hold it twice, and the counting test below allows for that.
std::vector<Expected> ExpectedBitmaps() {
  std::vector<Expected> all = {{"T0", 42, 42},       {"PATTERN1", 50, 50}, {"PATTERN2", 76, 76},
                               {"PATTERN3", 91, 91}, {"ABOUT", 253, 88}};
  for (const auto& face : FaceNames()) all.push_back({face, 42, 42});
  for (int d = 0; d < 10; ++d) all.push_back({"DIGIT" + std::to_string(d), 13, 25});
  return all;
}

TEST(Bitmaps, EveryNameIsA4BitBitmapOfItsSize) {
  for (const Expected& e : ExpectedBitmaps()) {
    SCOPED_TRACE(e.name);
    // FindBinary returns the first match, so for ABOUT this decodes just one of the two copies.
    // The memcmp in the next test covers the other.
    const auto* res = FindBinary(BinaryKind::Bitmap, e.name);
    ASSERT_NE(res, nullptr);
    const auto bmp = ReadBmp(res->data, res->size);
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(bmp->width, e.width);
    EXPECT_EQ(bmp->height, e.height);
    EXPECT_EQ(bmp->bitsPerPixel, 4);
  }
}

TEST(Bitmaps, NoBitmapBesidesTheExpectedOnesAndTheBannerHeldTwice) {
  const auto expected = ExpectedBitmaps();
  std::vector<const win::res::BinaryResource*> banners;
  int bitmaps = 0;
  for (const auto& b : win::res::ProgramResources().binaries) {
    if (b.kind != BinaryKind::Bitmap) continue;
    ++bitmaps;
    if (std::string(b.name) == "ABOUT") banners.push_back(&b);
  }
  // The test above proves that each expected name exists, so a total of 91 + 1 leaves room for the
  // second banner and nothing else.
  EXPECT_EQ(bitmaps, int(expected.size()) + 1);
  ASSERT_EQ(banners.size(), 2u);
  // The sizes must agree before memcmp, which reads banners[0]->size bytes from both copies.
  ASSERT_EQ(banners[0]->size, banners[1]->size);
  EXPECT_EQ(std::memcmp(banners[0]->data, banners[1]->data, banners[0]->size), 0);
}

// A 32 x 32 icon or cursor file of the given depth, or nothing.
std::optional<IconFile> Load32(BinaryKind kind, const char* name, int type, int bits) {
  const auto* res = FindBinary(kind, name);
  if (!res) return {};
  auto file = ReadIconFile(res->data, res->size);
  // A missing resource, an unreadable file and a wrong property all give the same empty result, so
  // a caller's has_value() check covers the three.
  if (!file || file->type != type || file->width != 32 || file->height != 32 ||
      file->bitsPerPixel != bits)
    return {};
  return file;
}

TEST(Bitmaps, TheIconIsA16Colour32PixelIconWithAMask) {
  const auto icon = Load32(BinaryKind::Icon, "BEMAZE", 1, 4);
  ASSERT_TRUE(icon.has_value());
  // A true entry is a set mask bit, where the desktop shows through. At least one pixel must be
  // clear, but fewer than 512 of the 1024.
  const auto clear = std::count(icon->clear.begin(), icon->clear.end(), true);
  EXPECT_GT(clear, 0) << "two tiles do not fill the square: the corners show the desktop";
  EXPECT_LT(clear, 32 * 32 / 2);
}

TEST(Bitmaps, TheCursorIsAMonochromeHandWithItsFingerTipOnTheHotSpot) {
  const auto cursor = Load32(BinaryKind::Cursor, "BEMAZE_CUR", 2, 1);
  ASSERT_TRUE(cursor.has_value());
  ASSERT_EQ(cursor->hotX, 10);
  ASSERT_EQ(cursor->hotY, 1);
  // The tip is the topmost drawn pixel, and it is drawn (not clear) black.
  auto clearAt = [&](int x, int y) { return bool(cursor->clear[y * 32 + x]); };
  // Both checks are needed: colour index 0 under a set mask bit would leave the screen unchanged,
  // and only with the mask bit clear does it paint black.
  EXPECT_FALSE(clearAt(10, 1));
  EXPECT_EQ(cursor->colour.At(10, 1), 0);
  for (int x = 0; x < 32; ++x) EXPECT_TRUE(clearAt(x, 0)) << x;
}

}  // namespace
}  // namespace resources_test
