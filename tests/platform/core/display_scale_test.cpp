// The scale of a dense display as the platform chooses it on the headless desktop: from the
// environment and what the desktop tells, in their order, whole numbers only, within what lets
// the largest window fit the work area, and told to the desktop once, before the first surface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "testing/headless.h"
#include "win/user.h"

namespace win {
namespace {

constexpr int LargestWidth = 636, LargestHeight = 475;  // the 8 x 8 board with six players
constexpr HINSTANCE Instance{std::uint16_t{1}};

// Sets or unsets a variable for one test and puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class DisplayScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = Instance;
    wc.lpszClassName = "Plain";
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  void TearDown() override { headless::Reset(); }
  static HWND MakeWindow() {
    return CreateWindow("Plain", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), Instance,
                        nullptr);
  }
};

struct ScaleCase {
  const char* name;
  const char* forced;    // BEMAZE_SCALE, null: unset
  const char* gdkScale;  // GDK_SCALE, null: unset
  double xftDpi;
  float monitorDpi;
  int workWidth, workHeight;
  int expected;
};

class ScaleChoice : public DisplayScaleTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleChoice, ToldToTheDesktopAtTheFirstSurface) {
  const ScaleCase& c = GetParam();
  ScopedVariable forced("BEMAZE_SCALE", c.forced), gdkScale("GDK_SCALE", c.gdkScale);
  headless::SetDisplayFacts({c.monitorDpi, c.xftDpi, c.workWidth, c.workHeight});
  SetLargestWindowSize(LargestWidth, LargestHeight);
  EXPECT_EQ(headless::DisplayScale(), 0) << "chosen before it was needed";
  ASSERT_TRUE(MakeWindow());
  EXPECT_EQ(headless::DisplayScale(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ScaleChoice,
    ::testing::Values(
        ScaleCase{"NothingKnownIsOne", nullptr, nullptr, 0, 0, 0, 0, 1},
        ScaleCase{"ForcedWinsOverEverything", "3", "2", 192, 300, 3840, 2160, 3},
        ScaleCase{"ForcedIsTakenEvenWhereItDoesNotFit", "4", nullptr, 0, 96, 1280, 1024, 4},
        ScaleCase{"ForcedOneOnADenseScreen", "1", "2", 192, 200, 3840, 2160, 1},
        ScaleCase{"ForcedNonsenseFallsThrough", "big", "2", 0, 0, 3840, 2160, 2},
        ScaleCase{"ForcedZeroFallsThrough", "0", nullptr, 192, 0, 3840, 2160, 2},
        ScaleCase{"ForcedBeyondEightFallsThrough", "9", nullptr, 0, 0, 0, 0, 1},
        ScaleCase{"ForcedEmptyFallsThrough", "", "2", 0, 0, 3840, 2160, 2},
        ScaleCase{"GdkScaleWinsOverXftDpi", nullptr, "3", 192, 0, 3840, 2160, 3},
        ScaleCase{"GdkScaleOneWinsOverADenseMonitor", nullptr, "1", 0, 200, 3840, 2160, 1},
        ScaleCase{"GdkFractionIsIgnored", nullptr, "1.5", 192, 0, 3840, 2160, 2},
        ScaleCase{"XftDpi192IsTwo", nullptr, nullptr, 192, 96, 3840, 2160, 2},
        ScaleCase{"XftDpi144IsStillOne", nullptr, nullptr, 144, 200, 3840, 2160, 1},
        ScaleCase{"XftDpiWithAFractionPart", nullptr, nullptr, 288.0, 0, 3840, 2160, 3},
        ScaleCase{"MonitorDpiWhenTheDesktopSaysNothing", nullptr, nullptr, 0, 200, 3840, 2160, 2},
        ScaleCase{"MonitorDpiBelowTwiceIsOne", nullptr, nullptr, 0, 180, 3840, 2160, 1},
        ScaleCase{"MonitorDpiOfThree", nullptr, nullptr, 0, 300, 3840, 2160, 3},
        ScaleCase{"CappedToTheWorkAreasWidth", nullptr, "3", 0, 0, 1280, 2000, 2},
        ScaleCase{"CappedToTheWorkAreasHeight", nullptr, nullptr, 288, 0, 3840, 1000, 2},
        ScaleCase{"TwoFitsExactlyOnTheXvfbScreen", nullptr, nullptr, 192, 0, 1280, 1024, 2},
        ScaleCase{"NeverBelowOneOnATinyScreen", nullptr, "2", 0, 0, 640, 400, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The first question about the screen's size chooses too (it is answered in logical pixels);
// once chosen, the scale stays for the run, whatever changes after.
TEST_F(DisplayScaleTest, ChosenOnceAtTheFirstNeed) {
  ScopedVariable forced("BEMAZE_SCALE", nullptr), gdkScale("GDK_SCALE", "2");
  headless::SetDisplayFacts({0, 0, 3840, 2160});
  SetLargestWindowSize(LargestWidth, LargestHeight);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(headless::DisplayScale(), 2);
  ScopedVariable later("BEMAZE_SCALE", "3");
  SetLargestWindowSize(4000, 4000);
  ASSERT_TRUE(MakeWindow());
  EXPECT_EQ(headless::DisplayScale(), 2);
}

// Without the largest window's size nothing caps the choice.
TEST_F(DisplayScaleTest, NoCapUntilTheLargestWindowIsTold) {
  ScopedVariable forced("BEMAZE_SCALE", nullptr), gdkScale("GDK_SCALE", "3");
  headless::SetDisplayFacts({0, 0, 1280, 1024});
  ASSERT_TRUE(MakeWindow());
  EXPECT_EQ(headless::DisplayScale(), 3);
}

}  // namespace
}  // namespace win
