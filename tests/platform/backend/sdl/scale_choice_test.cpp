// The scale factor's choice from its sources, in their order, whole numbers only, and within
// what lets the largest window fit the work area.
#include "backend/sdl/scale_choice.h"

#include <gtest/gtest.h>

namespace backend::sdl {
namespace {

// At scale 2 this window needs 1272 x 950, so a 1280 x 1024 work area just holds it; at 3 it needs
// 1908 x 1425.
constexpr int LargestWidth = 636, LargestHeight = 475;  // the 8 x 8 board with six players

// One row of the table: a null forced or gdkScale is a source that is not set, empty resources and
// a zero DPI or work area are ones that say nothing.
struct ScaleCase {
  const char* name;
  const char* forced;
  const char* gdkScale;
  const char* resources;
  float monitorDpi;
  int workWidth, workHeight;
  int expected;
};

class ScaleChoice : public ::testing::TestWithParam<ScaleCase> {};

// The largest window is the same in each row, so a row varies only the sources and the work area.
TEST_P(ScaleChoice, Chooses) {
  const ScaleCase& c = GetParam();
  ScaleSources sources;
  sources.forced = c.forced;
  sources.gdkScale = c.gdkScale;
  sources.xResources = c.resources;
  sources.monitorDpi = c.monitorDpi;
  sources.workWidth = c.workWidth;
  sources.workHeight = c.workHeight;
  sources.largestWidth = LargestWidth;
  sources.largestHeight = LargestHeight;
  EXPECT_EQ(ChooseScale(sources), c.expected);
}

// The DPI line stands between others here, so it has to be found by its name and not by its place.
constexpr const char* Dpi192 = "Xcursor.size:\t48\nXft.dpi:\t192\nXft.hinting:\t1\n";
constexpr const char* Dpi144 = "Xft.dpi:\t144\n";
constexpr const char* Dpi288 = "Xft.antialias:\t1\nXft.dpi:\t288.0\n";

// DPI counts in whole multiples of 96, rounded down: 180 gives 1, 200 gives 2, 300 gives 3.
// XftDpi144IsStillOne also has a monitor of 200, which alone would give 2, so it shows the
// desktop's setting winning. The caps follow from the window's size: 1280 / 636 and 1000 / 475
// both leave 2, while 400 / 475 leaves 0, which is raised to 1. GoogleTest needs each row's name
// to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sources, ScaleChoice,
    ::testing::Values(
        ScaleCase{"NothingKnownIsOne", nullptr, nullptr, "", 0, 0, 0, 1},
        ScaleCase{"ForcedWinsOverEverything", "3", "2", Dpi192, 300, 3840, 2160, 3},
        ScaleCase{"ForcedIsTakenEvenWhereItDoesNotFit", "4", nullptr, "", 96, 1280, 1024, 4},
        ScaleCase{"ForcedOneOnADenseScreen", "1", "2", Dpi192, 200, 3840, 2160, 1},
        ScaleCase{"ForcedNonsenseFallsThrough", "big", "2", "", 0, 3840, 2160, 2},
        ScaleCase{"ForcedZeroFallsThrough", "0", nullptr, Dpi192, 0, 3840, 2160, 2},
        ScaleCase{"ForcedBeyondEightFallsThrough", "9", nullptr, "", 0, 0, 0, 1},
        ScaleCase{"GdkScaleWinsOverXftDpi", nullptr, "3", Dpi192, 0, 3840, 2160, 3},
        ScaleCase{"GdkScaleOneWinsOverADenseMonitor", nullptr, "1", "", 200, 3840, 2160, 1},
        ScaleCase{"GdkFractionIsIgnored", nullptr, "1.5", Dpi192, 0, 3840, 2160, 2},
        ScaleCase{"XftDpi192IsTwo", nullptr, nullptr, Dpi192, 96, 3840, 2160, 2},
        ScaleCase{"XftDpi144IsStillOne", nullptr, nullptr, Dpi144, 200, 3840, 2160, 1},
        ScaleCase{"XftDpiWithAFractionPart", nullptr, nullptr, Dpi288, 0, 3840, 2160, 3},
        ScaleCase{"MonitorDpiWhenTheDesktopSaysNothing", nullptr, nullptr, "", 200, 3840, 2160, 2},
        ScaleCase{"MonitorDpiBelowTwiceIsOne", nullptr, nullptr, "", 180, 3840, 2160, 1},
        ScaleCase{"MonitorDpiOfThree", nullptr, nullptr, "", 300, 3840, 2160, 3},
        ScaleCase{"CappedToTheWorkAreasWidth", nullptr, "3", "", 0, 1280, 2000, 2},
        ScaleCase{"CappedToTheWorkAreasHeight", nullptr, nullptr, Dpi288, 0, 3840, 1000, 2},
        ScaleCase{"TwoFitsExactlyOnTheXvfbScreen", nullptr, nullptr, Dpi192, 0, 1280, 1024, 2},
        ScaleCase{"NeverBelowOneOnATinyScreen", nullptr, "2", "", 0, 640, 400, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero means that no usable DPI was found, which lets the choice go on to the monitor.
TEST(XftDpi, ReadFromTheResourceString) {
  EXPECT_EQ(XftDpiOf(Dpi192), 192);
  EXPECT_EQ(XftDpiOf("Xft.dpi: 120\n"), 120);
  EXPECT_EQ(XftDpiOf(""), 0);
  EXPECT_EQ(XftDpiOf("Xft.dpi:\tlarge\n"), 0);
  // The name must match whole: here it is only part of a longer resource name.
  EXPECT_EQ(XftDpiOf("*Xft.dpi.extra:\t192\n"), 0);
  EXPECT_EQ(XftDpiOf("Xcursor.size:\t48\nXft.dpi:\t96"), 96) << "the last line has no line end";
  EXPECT_EQ(XftDpiOf("Xft.dpi:\n192\n"), 0) << "the value ends with its line";
}

}  // namespace
}  // namespace backend::sdl
