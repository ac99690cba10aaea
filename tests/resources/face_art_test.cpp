// What makes the faces playable: every face differs from the back and from every other face in
// the part that turns, and all of them share the back's frame.
#include <gtest/gtest.h>

#include "picture_files.h"

namespace resources_test {
namespace {

constexpr int kInnerFirst = 4, kInnerLast = 38;
constexpr int kWhite = 15, kLightGrey = 7, kDarkGrey = 8;

Bitmap Load(const std::string& name) {
  const auto* res = FindBinary(win::res::BinaryKind::Bitmap, name);
  if (!res) return {};
  return ReadBmp(res->data, res->size).value_or(Bitmap{});
}

bool Inner(int x, int y) {
  return x >= kInnerFirst && x <= kInnerLast && y >= kInnerFirst && y <= kInnerLast;
}

int Differences(const Bitmap& a, const Bitmap& b, bool inner) {
  int n = 0;
  for (int y = 0; y < 42; ++y)
    for (int x = 0; x < 42; ++x)
      if (Inner(x, y) == inner && a.At(x, y) != b.At(x, y)) ++n;
  return n;
}

class Faces : public ::testing::Test {
 protected:
  void SetUp() override {
    back = Load("T0");
    ASSERT_EQ(back.width, 42);
    for (const auto& name : FaceNames()) {
      faces.push_back(Load(name));
      ASSERT_EQ(faces.back().width, 42) << name;
    }
  }
  Bitmap back;
  std::vector<Bitmap> faces;
};

TEST_F(Faces, TheBackIsARaisedLightGreyTile) {
  for (int i = 1; i < 40; ++i) {
    EXPECT_EQ(back.At(i, 0), kWhite) << "top " << i;
    EXPECT_EQ(back.At(0, i), kWhite) << "left " << i;
    EXPECT_EQ(back.At(i + 1, 41), kDarkGrey) << "bottom " << i;
    EXPECT_EQ(back.At(41, i + 1), kDarkGrey) << "right " << i;
  }
  EXPECT_EQ(back.At(3, 21), kLightGrey);
  EXPECT_EQ(back.At(39, 21), kLightGrey);
}

// Near-identical families are the point of the game, but a careful eye must be able to tell
// them apart: a dozen pixels is the smallest difference we accept.
TEST_F(Faces, EveryFaceDiffersFromTheBackAndFromEveryOtherFace) {
  const auto names = FaceNames();
  for (std::size_t i = 0; i < faces.size(); ++i) {
    EXPECT_GT(Differences(faces[i], back, true), 200) << names[i] << " is too like the back";
    for (std::size_t j = i + 1; j < faces.size(); ++j)
      EXPECT_GE(Differences(faces[i], faces[j], true), 12) << names[i] << " vs " << names[j];
  }
}

// Only the inner area turns in the animation, so the frame must be the back's.
TEST_F(Faces, TheFrameOutsideTheInnerAreaIsTheBacks) {
  const auto names = FaceNames();
  for (std::size_t i = 0; i < faces.size(); ++i)
    EXPECT_LE(Differences(faces[i], back, false), 4) << names[i];
}

}  // namespace
}  // namespace resources_test
