// The main window's own pixels: the tiled pattern and the two bevelled frames, read back from
// the headless desktop.
#include <gtest/gtest.h>

#include <string>

#include "base/shell_state.h"
#include "shell_test.h"
#include "support/pixel_expect.h"
#include "win/gdi.h"

namespace {

using namespace win;
using shelltest::ShellTest;
using testsupport::Legend;
using testsupport::PixelsMatch;

const Legend FrameColours = {
    {'W', 0xFFFFFF}, {'G', 0xC0C0C0}, {'D', 0x808080}, {'K', 0x000000}};

class MainWindowPixelsTest : public ShellTest {
 protected:
  testsupport::PixelReader Screen() {
    return [this](int x, int y) { return Pixel(MainWindow(), x, y); };
  }
  ::testing::AssertionResult Row(int left, int y, const std::string& pixels) {
    return PixelsMatch(Screen(), left, y, {pixels}, FrameColours);
  }
  ::testing::AssertionResult Column(int x, int top, const std::string& pixels) {
    std::vector<std::string> rows;
    for (char c : pixels) rows.push_back(std::string(1, c));
    return PixelsMatch(Screen(), x, top, rows, FrameColours);
  }

  // Each margin from the child's edge to the outermost frame pixel (13 left, 12 right, 14
  // above, 13 below), across the middle of the child; the margins read outwards-in on the
  // left and above, inwards-out on the right and below.
  struct Margins {
    const char *left, *right, *above, *below;
  };
  void ExpectFrame(const RECT& r, const Margins& m) {
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    EXPECT_TRUE(Row(r.left - 13, midY, m.left));
    EXPECT_TRUE(Row(r.right + 1, midY, m.right));
    EXPECT_TRUE(Column(midX, r.top - 14, m.above));
    EXPECT_TRUE(Column(midX, r.bottom + 1, m.below));
    ExpectOuterCorners(r);
  }
  // The light line owns the top row to its right end, the dark one the bottom row.
  void ExpectOuterCorners(const RECT& r) {
    EXPECT_TRUE(Row(r.left - 13, r.top - 14, "W"));
    EXPECT_TRUE(Row(r.right + 12, r.top - 14, "W"));
    EXPECT_TRUE(Row(r.left - 13, r.bottom + 13, "D"));
    EXPECT_TRUE(Row(r.right + 12, r.bottom + 13, "D"));
  }

  // Every pixel of the client area outside the two frames is the pattern tiled from the client
  // origin.
  ::testing::AssertionResult ShowsThePatternOutsideTheFrames() {
    HBITMAP pattern = drawingSet.patternBitmaps[BoardIndex()];
    BITMAP size;
    GetObject(pattern, sizeof size, &size);
    HDC memory = CreateCompatibleDC(HDC{});
    HBITMAP previous = SelectObject(memory, pattern);
    RECT client;
    GetClientRect(MainWindow(), &client);
    auto tiled = [&](int x, int y) -> std::uint32_t {
      const COLORREF c = GetPixel(memory, x % size.bmWidth, y % size.bmHeight);
      return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    };
    auto inFrame = [&](int x, int y) {
      return InFrame(shellState.scorePanelRect, x, y) || InFrame(shellState.boardRect, x, y);
    };
    auto result = testsupport::ImagesMatch([&](int x, int y) { return Pixel(MainWindow(), x, y); },
                                           tiled, 0, 0, client.right, client.bottom, inFrame);
    SelectObject(memory, previous);
    DeleteDC(memory);
    return result;
  }
  static bool InFrame(const RECT& r, int x, int y) {
    return x >= r.left - 13 && x <= r.right + 12 && y >= r.top - 14 && y <= r.bottom + 13;
  }
};

TEST_F(MainWindowPixelsTest, FramesAroundBothChildren) {
  for (auto [boardSize, players] : {std::pair{4, 1}, std::pair{8, 6}}) {
    SCOPED_TRACE(std::to_string(players) + " players on " + std::to_string(boardSize));
    StartWith(boardSize, players);
    // Raised outside, grey band, three sunken lines round the panel, one black and white line
    // round the board.
    ExpectFrame(shellState.scorePanelRect,
                {"WWWGGGGGGDDDG", "GWWWGGGGGDDD", "WWWGGGGGGDDDGG", "GGWWWGGGGGDDD"});
    ExpectFrame(shellState.boardRect,
                {"WWWGGGGGGKGGG", "GGGWGGGGGDDD", "WWWGGGGGGKGGGG", "GGGGWGGGGGDDD"});
    Close();
  }
}

// The 6x6 pattern (76 pixels) divides neither side of the window, so the last column and row
// are partial copies; a partial repaint and the strips a larger window uncovers must continue
// the same tiling.
TEST_F(MainWindowPixelsTest, PatternTilesSeamlesslyAcrossPartialRepaints) {
  StartWith(6, 2);
  EXPECT_TRUE(ShowsThePatternOutsideTheFrames());

  RECT part{37, 11, 301, 203};
  InvalidateRect(MainWindow(), &part, TRUE);
  UpdateWindow(MainWindow());
  EXPECT_TRUE(ShowsThePatternOutsideTheFrames());

  RECT outer;
  GetWindowRect(MainWindow(), &outer);
  MoveWindow(MainWindow(), outer.left, outer.top, 801, 613, TRUE);
  Pump();
  EXPECT_TRUE(ShowsThePatternOutsideTheFrames());
  Close();
}

}  // namespace
