// The background patterns tile the main window without seams.
#include <gtest/gtest.h>

#include <map>

#include "picture_files.h"

namespace resources_test {
namespace {

struct PatternCase {
  const char* name;
  int dx, dy;  // a translation that maps the picture onto itself
};

// Each pattern repeats its motif on a lattice that also contains the pattern's own width and
// height. Invariance under a lattice step that moves the tile's border into its middle proves the
// border joins exactly as the middle does: laid side by side, copies show no seam.
TEST(Patterns, RepeatOnALatticeThatCarriesTheBorderIntoTheMiddle) {
  for (const PatternCase& c : {PatternCase{"PATTERN1", 25, 25}, PatternCase{"PATTERN2", 38, 38},
                               PatternCase{"PATTERN3", 21, 14}}) {
    SCOPED_TRACE(c.name);
    const auto* res = FindBinary(win::res::BinaryKind::Bitmap, c.name);
    ASSERT_NE(res, nullptr);
    const auto p = ReadBmp(res->data, res->size);
    ASSERT_TRUE(p.has_value());
    ASSERT_NE(c.dx % p->width, 0);
    ASSERT_NE(c.dy % p->height, 0);
    int mismatches = 0;
    std::map<int, int> colours;
    for (int y = 0; y < p->height; ++y)
      for (int x = 0; x < p->width; ++x) {
        ++colours[p->At(x, y)];
        if (p->At(x, y) != p->At((x + c.dx) % p->width, (y + c.dy) % p->height)) ++mismatches;
      }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(colours[0], p->width * p->height / 2) << "colourful motifs on black";
    EXPECT_GE(colours.size(), 4u);
  }
}

}  // namespace
}  // namespace resources_test
