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

// A page shows its main window (the first window without an owner) as large as its room allows,
// whatever its density, and chooses again each time that window changes size; a desktop keeps
// its first choice.
struct FitCase {
  const char* name;
  backend::DisplayFacts display;
  int width, height;  // the main window's outer size, after it was first made
  int expected;       // the scale then
};

class FitChoice : public DisplayScaleTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitChoice, FollowsTheMainWindowsSize) {
  const FitCase& c = GetParam();
  ScopedVariable forced("BEMAZE_SCALE", nullptr), gdkScale("GDK_SCALE", nullptr);
  headless::SetDisplayFacts(c.display);
  SetLargestWindowSize(LargestWidth, LargestHeight);
  HWND main = MakeWindow();
  ASSERT_TRUE(main);
  HWND box = CreateWindow("Plain", "", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, main, HMENU(), Instance,
                          nullptr);
  ASSERT_TRUE(box);
  MoveWindow(main, 0, 0, c.width, c.height, FALSE);
  EXPECT_EQ(headless::DisplayScale(), c.expected);
  // An owned window's size is no concern of the scale.
  MoveWindow(box, 0, 0, 2000, 2000, FALSE);
  EXPECT_EQ(headless::DisplayScale(), c.expected);
}

constexpr backend::DisplayFacts Phone{288, 0, 1080, 2220, true};  // 360 x 740 at 3
constexpr backend::DisplayFacts Tablet{192, 0, 2048, 1536, true};  // 1024 x 768 at 2

INSTANTIATE_TEST_SUITE_P(
    Pages, FitChoice,
    ::testing::Values(
        FitCase{"PhoneBelowItsDensity", Phone, 468, 300, 2},
        FitCase{"PhoneAboveItsDensity", Phone, 270, 555, 4},
        FitCase{"PhoneAtTheExactWidth", Phone, 540, 300, 2},
        FitCase{"TabletByItsHeight", Tablet, 468, 475, 3},
        FitCase{"NeverBelowOne", backend::DisplayFacts{96, 0, 320, 568, true}, 468, 300, 1},
        FitCase{"NeverAboveEight", backend::DisplayFacts{96, 0, 8000, 8000, true}, 100, 100, 8},
        FitCase{"ADesktopKeepsItsFirstChoice", backend::DisplayFacts{0, 192, 3840, 2160, false},
                300, 200, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The page's window resized or turned: the scale follows, the main window, still where the
// system put it, goes to the middle of the new screen, and hears of it.
TEST_F(DisplayScaleTest, ARoomChangedFitsAgainAndCentres) {
  ScopedVariable forced("BEMAZE_SCALE", nullptr), gdkScale("GDK_SCALE", nullptr);
  headless::SetDisplayFacts(Phone);
  headless::SetScreenSize(540, 1110);
  static UINT displayChanges = 0;
  static LPARAM told = 0;
  displayChanges = 0;
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND w, UINT message, WPARAM wp, LPARAM lp) -> LRESULT {
    if (message == WM_DISPLAYCHANGE) ++displayChanges, told = lp;
    return DefWindowProc(w, message, wp, lp);
  };
  wc.hInstance = Instance;
  wc.lpszClassName = "Listening";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND main = CreateWindow("Listening", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                           HWND(), HMENU(), Instance, nullptr);
  ASSERT_TRUE(main);
  RECT r{};
  GetWindowRect(main, &r);
  MoveWindow(main, r.left, r.top, 468, 300, FALSE);
  EXPECT_EQ(headless::DisplayScale(), 2);
  const backend::SurfaceId surface = headless::SurfaceOf(main);
  EXPECT_EQ(headless::Surface(surface).x, (540 - headless::Surface(surface).width) / 2)
      << "centred once sized";
  // Turned on its side: 740 x 360 at 3.
  headless::SetDisplayFacts({288, 0, 2220, 1080, true});
  headless::SetScreenSize(740, 360);
  backend::Event turned;
  turned.type = backend::EventType::DisplayChanged;
  headless::Inject(turned);
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_EQ(headless::DisplayScale(), 3);
  EXPECT_EQ(displayChanges, 1u);
  EXPECT_EQ(told, MAKELPARAM(740, 360));
  const headless::SurfaceState shown = headless::Surface(surface);
  EXPECT_EQ(shown.x, (740 - shown.width) / 2);
  EXPECT_EQ(shown.y, (360 - shown.height) / 2);
  // Placed by the program, a window stays where it was put.
  MoveWindow(main, 5, 6, 468, 300, FALSE);
  headless::Inject(turned);
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(displayChanges, 2u);
}

// How big a pixel would look, for a program weighing two layouts: on a page it follows the
// fit (smaller than one device pixel where even that is too wide), on a desktop it is fixed.
TEST_F(DisplayScaleTest, PixelSizeForAWindowOfEachSize) {
  ScopedVariable forced("BEMAZE_SCALE", nullptr), gdkScale("GDK_SCALE", nullptr);
  struct Case {
    backend::DisplayFacts display;
    int width, height, expected;
  };
  const Case cases[] = {
      {Phone, 468, 300, 67},                              // 2 device pixels of 3
      {Phone, 270, 555, 133},                             // 4 of 3
      {backend::DisplayFacts{96, 0, 320, 568, true}, 640, 300, 50},  // shown at half
      {backend::DisplayFacts{96, 0, 500, 400, true}, 277, 500, 80},  // seen whole at 4/5
      {backend::DisplayFacts{0, 0, 1280, 1024, false}, 468, 300, 100},
      {backend::DisplayFacts{0, 0, 1280, 1024, false}, 270, 560, 100},
      {backend::DisplayFacts{96, 192, 3840, 2160, false}, 270, 560, 200},
  };
  for (const Case& c : cases) {
    headless::Reset();
    headless::SetDisplayFacts(c.display);
    SetLargestWindowSize(LargestWidth, LargestHeight);
    EXPECT_EQ(PixelSizeForWindow(c.width, c.height), c.expected)
        << c.width << " x " << c.height << " on " << c.display.workWidth << " x "
        << c.display.workHeight;
  }
}

}  // namespace
}  // namespace win
