// The report box: sized to its picture and text, centred on the screen, yellow, closed only by
// OK, with two black bands along its right and bottom edges that follow it when it moves.
#include <algorithm>
#include <sstream>

#include "base/shell_state.h"
#include "halloffame/endings_fixture.h"
#include "win/faults.h"
#include "win/gdi.h"
#include "testing/headless.h"

namespace endingstest {
namespace {

using namespace win;

constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::uint32_t Black = 0x000000;

// The widest line of the text in the system font.
int WidestLine(const std::string& text) {
  // The text is measured in the selected font, and the result is the low word of the extent. Lines
  // are split at '\n', and a text without lines gives 0.
  const HDC dc = GetDC(HWND{});
  SelectObject(dc, HFONT(GetStockObject(SYSTEM_FONT)));
  int widest = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    widest = std::max<int>(widest, LOWORD(GetTextExtent(dc, line.c_str(), line.size())));
  ReleaseDC(HWND{}, dc);
  return widest;
}

RECT WindowRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

// Show does not return until the box has closed, so each test first queues its steps with
// WhileModal, and the last step presses Enter. ModalStepsLeft afterwards tells whether all the
// steps ran.
class ReportBoxTest : public EndingsTest {
 protected:
  // The base set-up comes first, then Start, so the window, instance and pictures that Show passes
  // on are there for each test.
  void SetUp() override {
    EndingsTest::SetUp();
    Start();
  }
  // PATTERN2, 76 x 76.
  HBITMAP Picture() const { return drawingSet.patternBitmaps[1]; }
  void Show(const char* text) {
    ShowReportBox(shellState.instance, shellState.boardWindow, "Bemazement Report", text,
                  Picture());
  }
  // A client rectangle starts at 0, 0, so its bottom is the height. The tests ask the real button
  // instead of assuming a size.
  static int ButtonHeight(HWND box) {
    RECT r;
    GetClientRect(GetDlgItem(box, IDOK), &r);
    return r.bottom;
  }
};

// The line count is written out by hand, so the expected height does not depend on how the box
// counts lines.
struct SizeCase {
  const char* what;
  const char* text;
  int lines;
  int screenWidth, screenHeight;
};

TEST_F(ReportBoxTest, SizesItselfToThePictureAndTheTextAndCentresOnTheScreen) {
  const SizeCase cases[] = {
      {"one short line: the picture decides the height", "Perfect memory!", 1, 1280, 1024},
      {"taller than the picture", "one\ntwo\nthree\nfour\nfive\nsix", 6, 1280, 1024},
      {"wider and taller than the screen", "Perfect memory!", 1, 120, 100},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The screen size has to be set before the box opens, because its position is worked out from
    // it.
    headless::SetScreenSize(c.screenWidth, c.screenHeight);
    RECT box{};
    int buttonHeight = 0;
    // The window is gone once Show returns, so the step copies its measures into locals before it
    // presses the key.
    WhileModal({[&, this] {
      box = WindowRect(ActiveWindow());
      buttonHeight = ButtonHeight(ActiveWindow());
      PressKey(VK_RETURN);
    }});
    Show(c.text);
    // If the step had not run, the rectangle would still be all zeros and the comparisons below
    // would mean nothing.
    ASSERT_EQ(ModalStepsLeft(), 0u);

    const int width = 76 + 30 + WidestLine(c.text) + 15;
    // One line gives max(106, 46) = 106, so the picture decides; six lines give max(106, 126) =
    // 126, so the text does.
    const int contentBottom = std::max(76 + 30, 30 + 16 * c.lines);
    const int height = buttonHeight + contentBottom + 52;
    EXPECT_EQ(box.right - box.left, width);
    EXPECT_EQ(box.bottom - box.top, height);
    // A box larger than the screen is still centred, with negative coordinates: a height of 180 on
    // a screen of 100 gives a top of -40.
    EXPECT_EQ(box.left, (c.screenWidth - width) / 2);
    EXPECT_EQ(box.top, (c.screenHeight - height) / 2);
    EXPECT_EQ(reportBoxState.lastRect, box);  // taken when it closed, at the same place
  }
}

TEST_F(ReportBoxTest, EscDoesNothingEnterClosesAndTheBrushIsReleased) {
  // Counted after SetUp, so the objects of the running game are part of the baseline and only
  // those of the box show up as a change.
  const int objectsBefore = GdiLiveObjectCount();
  HWND box{};
  // Two steps are needed: the first sends Esc, and the second can look only after that key has had
  // its chance to close the box.
  WhileModal({[&, this] {
                box = ActiveWindow();
                EXPECT_EQ(GdiLiveObjectCount(), objectsBefore + 1);  // the yellow brush
                EXPECT_EQ(Pixel(box, 5, 5), Yellow);
                char caption[64] = "";
                GetWindowText(box, caption, sizeof caption);
                EXPECT_STREQ(caption, "Bemazement Report");
                PressKey(VK_ESCAPE);
              },
              [&, this] {
                EXPECT_EQ(ActiveWindow(), box) << "Esc closed the box";
                PressKey(VK_RETURN);
              }});
  Show("Not bad at all.");

  EXPECT_EQ(ModalStepsLeft(), 0u);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_FALSE(reportBoxState.bottomShadow);
  EXPECT_EQ(GdiLiveObjectCount(), objectsBefore);
}

// At creation the bands are measured from the outer frame, after a move from the client area.
TEST_F(ReportBoxTest, TheShadowBandsFollowTheBox) {
  RECT bottomAtStart{}, rightAtStart{}, outer{};
  RECT bottomAfterMove{}, rightAfterMove{}, clientAfterMove{};
  bool hiddenForTheMove = false;
  std::uint32_t bandPixel = 0;
  WhileModal({[&, this] {
                const HWND box = ActiveWindow();
                outer = WindowRect(box);
                bottomAtStart = WindowRect(reportBoxState.bottomShadow);
                rightAtStart = WindowRect(reportBoxState.rightShadow);
                // The point 3, 3 lies inside the band, which is 7 pixels thick.
                bandPixel = Pixel(reportBoxState.bottomShadow, 3, 3);
                // The low four bits of a system command carry extra information, here 2 for the
                // caption, so a handler must mask them off before comparing with SC_MOVE.
                SendMessage(box, WM_SYSCOMMAND, SC_MOVE + 2, 0);  // a drag by the caption
                // Read before the move is reported, while the bands should still be hidden.
                hiddenForTheMove = !IsWindowVisible(reportBoxState.bottomShadow) &&
                                   !IsWindowVisible(reportBoxState.rightShadow);
                POINT origin{0, 0};
                ClientToScreen(box, &origin);
                // The new position is given for the client area's origin, 40 to the right and 30
                // down. The result is checked in the next step, after the event has been injected.
                backend::Event moved;
                moved.type = backend::EventType::Moved;
                moved.surface = headless::SurfaceOf(box);
                moved.x = origin.x + 40;
                moved.y = origin.y + 30;
                headless::Inject(moved);
              },
              [&, this] {
                const HWND box = ActiveWindow();
                POINT origin{0, 0};
                ClientToScreen(box, &origin);
                RECT client;
                GetClientRect(box, &client);
                // The client rectangle has its origin at 0, 0, so the screen position is added to
                // compare it with the bands' window rectangles.
                clientAfterMove = {origin.x, origin.y, origin.x + client.right,
                                   origin.y + client.bottom};
                EXPECT_TRUE(IsWindowVisible(reportBoxState.bottomShadow));
                EXPECT_TRUE(IsWindowVisible(reportBoxState.rightShadow));
                bottomAfterMove = WindowRect(reportBoxState.bottomShadow);
                rightAfterMove = WindowRect(reportBoxState.rightShadow);
                PressKey(VK_RETURN);
              }});
  Show("Pretty good memory.");
  ASSERT_EQ(ModalStepsLeft(), 0u);

  // An outer frame of 100, 100, 400, 300 gives a bottom band of 107, 300, 407, 307 and a right
  // band of 400, 105, 407, 300: the bottom band takes the corner, and the two meet without
  // overlapping.
  EXPECT_EQ(bottomAtStart,
            (RECT{outer.left + 7, outer.bottom, outer.right + 7, outer.bottom + 7}));
  EXPECT_EQ(rightAtStart, (RECT{outer.right, outer.top + 5, outer.right + 7, outer.bottom}));
  EXPECT_EQ(bandPixel, Black);
  EXPECT_TRUE(hiddenForTheMove);
  const RECT& c = clientAfterMove;
  // Here the right band starts 5 above the client area, not 5 below the frame's top as at the
  // start.
  EXPECT_EQ(bottomAfterMove, (RECT{c.left + 7, c.bottom, c.right + 7, c.bottom + 7}));
  EXPECT_EQ(rightAfterMove, (RECT{c.right, c.top - 5, c.right + 7, c.bottom}));
}

// The texts differ in width, so a rectangle left over from the first showing would not equal that
// of the second.
TEST_F(ReportBoxTest, ASecondShowingKeepsTheClassAndTakesItsOwnRectangle) {
  faults::Reset();
  std::vector<int> registrations;
  for (const char* text : {"First.", "A second, longer remark."}) {
    SCOPED_TRACE(text);
    RECT box{};
    bool bands = false;
    WhileModal({[&, this] {
      box = WindowRect(ActiveWindow());
      bands = IsWindowVisible(reportBoxState.bottomShadow) &&
              IsWindowVisible(reportBoxState.rightShadow);
      PressKey(VK_RETURN);
    }});
    Show(text);
    EXPECT_TRUE(bands);
    EXPECT_EQ(reportBoxState.lastRect, box);
    // The counter is not reset between the showings, so equal values mean that the second made no
    // further call. The number itself does not matter.
    registrations.push_back(faults::CallCount(faults::Site::RegisterClass));
  }
  EXPECT_TRUE(reportBoxState.classRegistered);
  EXPECT_EQ(registrations[1], registrations[0]) << "the second showing registered a class";
}

}  // namespace
}  // namespace endingstest
