// Where the children go and how big the main window is made, at start, after Preferences and
// after New.
#include <gtest/gtest.h>

#include "app/layout.h"
#include "base/shell_state.h"
#include "score/score_geometry.h"
#include "score/score_panel.h"
#include "shell_test.h"
#include "support/pixel_expect.h"
#include "testing/headless.h"

namespace {

using namespace win;
using shelltest::ShellTest;

// Inclusive layout rectangle as the platform's exclusive one.
RECT WindowOf(const RECT& inclusive) {
  return {inclusive.left, inclusive.top, inclusive.right + 1, inclusive.bottom + 1};
}

struct LayoutCase {
  int boardSize, players;
  RECT panel, board;  // inclusive
  int width, height;  // the fitted outer size
};

class LayoutTest : public ShellTest {
 protected:
  void ExpectLayout(const LayoutCase& c) {
    EXPECT_EQ(shellState.scorePanelRect, c.panel);
    EXPECT_EQ(shellState.boardRect, c.board);
    EXPECT_EQ(ChildRect(shellState.scorePanelWindow), WindowOf(c.panel));
    EXPECT_EQ(ChildRect(shellState.boardWindow), WindowOf(c.board));
    const int panelHeight = c.panel.bottom - c.panel.top + 1;
    EXPECT_EQ(shellState.scorePanelClientRect, (RECT{0, 0, 219, panelHeight}));
    const int side = c.board.right - c.board.left + 1;
    EXPECT_EQ(shellState.boardClientRect, (RECT{0, 0, side, side}));
    const int passTop = PassButtonY();
    EXPECT_EQ(ChildRect(shellState.passButton), (RECT{140, passTop, 198, passTop + 28}));
  }
};

const LayoutCase OnePlayer4x4{4, 1, {20, 30, 238, 218}, {268, 40, 436, 208}, 468, 300};
const LayoutCase OnePlayer8x8{8, 1, {20, 104, 238, 292}, {268, 30, 604, 366}, 636, 448};

// The panel is taller with one player on 4x4 and with six on any board; the board with one on
// 8x8; 4 players on 6x6 centre the board by integer division (30 + 41 / 2).
TEST_F(LayoutTest, ChildrenAndFittedWindowAtStart) {
  const LayoutCase cases[] = {
      OnePlayer4x4,
      OnePlayer8x8,
      {6, 4, {20, 30, 238, 323}, {268, 50, 520, 302}, 552, 405},
      {4, 6, {20, 30, 238, 393}, {268, 127, 436, 295}, 468, 475},
      {6, 6, {20, 30, 238, 393}, {268, 85, 520, 337}, 552, 475},
      {8, 6, {20, 30, 238, 393}, {268, 43, 604, 379}, 636, 475},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players on " + std::to_string(c.boardSize));
    StartWith(c.boardSize, c.players);
    ExpectLayout(c);
    EXPECT_EQ(OuterSize().cx, c.width);
    EXPECT_EQ(OuterSize().cy, c.height);
    Close();
  }
}

// A larger board fits the window to it; a smaller one moves the children but keeps the size.
TEST_F(LayoutTest, PreferencesFitTheWindowOnlyWhenItIsTooSmall) {
  StartWith(4, 1);
  ChooseInPreferences(8, 1);
  ExpectLayout(OnePlayer8x8);
  EXPECT_EQ(OuterSize().cx, 636);
  EXPECT_EQ(OuterSize().cy, 448);

  ChooseInPreferences(4, 1);
  ExpectLayout(OnePlayer4x4);
  EXPECT_EQ(OuterSize().cx, 636);
  EXPECT_EQ(OuterSize().cy, 448);
  Close();
}

// A resize by the user moves nothing; New fits a window too small in either direction in both,
// and leaves a larger one alone.
TEST_F(LayoutTest, NewRefitsAWindowMadeTooSmall) {
  StartWith(4, 1);
  RECT start;
  GetWindowRect(MainWindow(), &start);
  struct Resize {
    int width, height;
    SIZE afterNew;
  };
  const Resize resizes[] = {
      {300, 600, {468, 300}},  // too narrow, taller than needed
      {700, 200, {468, 300}},  // too low, wider than needed
      {465, 400, {468, 300}},  // two pixels short: too narrow
      {466, 298, {466, 298}},  // the measure is one more than the size: still fits
      {700, 600, {700, 600}},
  };
  for (const Resize& r : resizes) {
    SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height));
    MoveWindow(MainWindow(), start.left, start.top, r.width, r.height, TRUE);
    Pump();
    ExpectLayout(OnePlayer4x4);
    Command(NewGameCommand);
    EXPECT_EQ(OuterSize().cx, r.afterNew.cx);
    EXPECT_EQ(OuterSize().cy, r.afterNew.cy);
    ExpectLayout(OnePlayer4x4);
  }
  Close();
}

// A page on a phone held upright (360 x 740 CSS pixels at 3 device pixels each) draws the
// main window as large as it fits: side by side, tiles would be 28 CSS pixels apart; with the
// panel above the board in narrow frames, 56 on 4x4 and 6x6 and 42 on 8x8, where the menus
// are for fingers (24 pixels high: 24 CSS pixels even at 1; the standard 18 at 4 device pixels
// per pixel are 24 already). Turned on its side the screen is wide enough again, and the
// children and the menus go back to what they were.
class PhoneLayoutTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    StartOnDisplay(Upright);
  }
  static constexpr backend::DisplayFacts Upright{288, 0, 1080, 2220, true};
  static constexpr backend::DisplayFacts OnItsSide{288, 0, 2220, 1080, true};
  void Turn(const backend::DisplayFacts& facts) {
    headless::SetDisplayFacts(facts);
    backend::Event turned;
    turned.type = backend::EventType::DisplayChanged;
    headless::Inject(turned);
    Pump();
  }
};

// The panel's columns 8 to 226 over a board centred below it, or the board's over the panel.
const LayoutCase PanelAbove4x4{4, 1, {8, 8, 226, 196}, {33, 213, 201, 381}, 243, 437};
const LayoutCase PanelAbove6x6{6, 1, {25, 8, 243, 196}, {8, 213, 260, 465}, 277, 521};
const LayoutCase PanelAbove8x8{8, 1, {67, 8, 285, 196}, {8, 213, 344, 549}, 361, 611};

TEST_F(PhoneLayoutTest, PanelAboveTheBoardUprightAndBesideItOnItsSide) {
  StartWith(4, 1);
  const struct {
    int boardSize;
    const LayoutCase& layout;
    int scale, menu;
  } boards[] = {{4, PanelAbove4x4, 4, 18}, {6, PanelAbove6x6, 4, 18}, {8, PanelAbove8x8, 3, 24},
                {4, PanelAbove4x4, 4, 18}};
  for (const auto& b : boards) {
    SCOPED_TRACE(std::to_string(b.boardSize) + "x" + std::to_string(b.boardSize));
    if (b.boardSize != gameState.settings.boardSize) ChooseInPreferences(b.boardSize, 1);
    ExpectLayout(b.layout);
    // Fitted both ways, back to 4x4 too: a page shows a smaller window larger.
    EXPECT_EQ(OuterSize().cx, b.layout.width);
    EXPECT_EQ(OuterSize().cy, b.layout.height);
    EXPECT_EQ(headless::DisplayScale(), b.scale);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), b.menu);
  }
  Turn(OnItsSide);
  ExpectLayout(OnePlayer4x4);
  EXPECT_EQ(OuterSize().cx, 468);
  EXPECT_EQ(OuterSize().cy, 300);
  EXPECT_EQ(headless::DisplayScale(), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 18);
  Turn(Upright);
  ExpectLayout(PanelAbove4x4);
  EXPECT_EQ(OuterSize().cx, 243);
  EXPECT_EQ(OuterSize().cy, 437);
  Close();
}

// Many players upright: a compact panel (rows 29 pixels apart, the clock on one line with PASS)
// wherever the full one would make the tiles smaller, so that 4x4 and 6x6 tiles stay 56 CSS
// pixels apart (at 4 device pixels per pixel) and 8x8 42. Its cells in order, none over
// another, all within it; two players keep the full panel.
TEST_F(PhoneLayoutTest, ManyPlayersGetACompactPanelThatLeavesTheTilesTheirSize) {
  StartWith(4, 1);
  const struct {
    int boardSize, players, scale;
    bool compact;
  } cases[] = {{6, 2, 4, false}, {6, 3, 4, true}, {6, 6, 4, true}, {4, 6, 4, true},
               {8, 6, 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players on " + std::to_string(c.boardSize));
    ChooseInPreferences(c.boardSize, c.players);
    EXPECT_EQ(headless::DisplayScale(), c.scale);
    EXPECT_EQ(CompactScorePanel(), c.compact);
    const RECT& panel = shellState.scorePanelClientRect;
    EXPECT_EQ(panel.bottom, ScorePanelHeightFor(c.players, c.compact) + 1);  // inclusive
    EXPECT_LT(shellState.scorePanelRect.bottom, shellState.boardRect.top);
    for (int i = 1; i < c.players; ++i) {
      EXPECT_GE(NameCellRect(i).top, PairsCellRect(i - 1).bottom);
      EXPECT_GE(PairsCellRect(i).top, PairsCellRect(i - 1).bottom + 2);
    }
    const RECT clock = ElapsedTimeBoxRect(), pass = ChildRect(shellState.passButton);
    EXPECT_GE(clock.top, LapsesCellRect(c.players - 1).bottom);
    EXPECT_GE(pass.top, LapsesCellRect(c.players - 1).bottom);
    EXPECT_LE(std::max(clock.bottom, pass.bottom), panel.bottom);
    EXPECT_EQ(pass.top, PassButtonY());
    for (int p = 0; p < 3; ++p) {
      const RECT digit = ElapsedDigitRect(p);
      EXPECT_GE(digit.top, clock.top);
      EXPECT_LE(digit.bottom, clock.bottom);
      EXPECT_LT(digit.right, pass.left);
    }
  }
  Close();
}

// The narrow frames, across the middle of each child from the pattern's last pixel inwards on
// the left and outwards on the right: two raised lines, the grey band, and inside it the
// panel's two sunken lines or the board's black line a pixel off.
TEST_F(PhoneLayoutTest, NarrowFrames) {
  StartWith(4, 1);
  const testsupport::Legend colours = {
      {'W', 0xFFFFFF}, {'G', 0xC0C0C0}, {'D', 0x808080}, {'K', 0x000000}};
  const auto screen = [this](int x, int y) { return Pixel(MainWindow(), x, y); };
  const RECT& p = shellState.scorePanelRect;
  const RECT& b = shellState.boardRect;
  const int panelY = (p.top + p.bottom) / 2, boardY = (b.top + b.bottom) / 2;
  EXPECT_TRUE(testsupport::PixelsMatch(screen, p.left - 7, panelY, {"WWGGGDD"}, colours));
  EXPECT_TRUE(testsupport::PixelsMatch(screen, p.right + 1, panelY, {"WWGGGDD"}, colours));
  EXPECT_TRUE(testsupport::PixelsMatch(screen, b.left - 7, boardY, {"WWGGGKG"}, colours));
  EXPECT_TRUE(testsupport::PixelsMatch(screen, b.right + 1, boardY, {"GWGGGDD"}, colours));
  // Down from under the panel to the board: the panel's frame, two rows of the pattern, the
  // board's frame.
  std::vector<std::string> between;
  for (char c : std::string("WWGGGDD??WWGGGKG")) between.push_back(std::string(1, c));
  EXPECT_TRUE(testsupport::PixelsMatch(screen, (b.left + b.right) / 2, p.bottom + 1, between, colours));
  EXPECT_EQ(b.top - 7, p.bottom + 10);
  Close();
}

}  // namespace
