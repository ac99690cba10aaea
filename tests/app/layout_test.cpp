// Where the children go and how big the main window is made, at start, after Preferences and
// after New.
#include <gtest/gtest.h>

#include "app/layout.h"
#include "base/shell_state.h"
#include "shell_test.h"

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
    const int passTop = 35 * c.players + 95;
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

}  // namespace
