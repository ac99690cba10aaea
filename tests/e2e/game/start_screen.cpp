/*
 * Compares a new game's window with a picture built from the layout and the pattern bitmap. It
 * checks title and size first, then waits until the pixels around the child windows and all the
 * tiles look right, and finally tests the last screenshot again piece by piece, so that a failure
 * names what differs. If asked, it goes on to watch the clock.
 */
#include "e2e/game/start_screen.h"

#include <gtest/gtest.h>

#include "e2e/driver/bmp_file.h"
#include "e2e/driver/screen_expectations.h"
#include "e2e/game/main_window_picture.h"

namespace e2e::game {
namespace {

// The clock ticks once a second while it runs: two seconds would show it.
constexpr Milliseconds ClockWatch{2200};

// Any size other than 4 or 6 gets the third pattern.
const char* PatternName(int boardSize) { return boardSize == 4 ? "PATTERN1" : boardSize == 6 ? "PATTERN2" : "PATTERN3"; }

// Source and target share coordinates: the area lands where it was taken from.
void PasteArea(Image& target, const Image& source, Rect area) { Paste(target, Crop(source, area), area.x, area.y); }

}  // namespace

void CheckStartScreen(const GameSession& game, bool watchClock) {
  const GameGeometry& g = game.Geometry();
  EXPECT_EQ(WindowTitle(game.X(), game.Main()), "Bemazement");
  const std::optional<WindowGeometry> placed = GetWindowGeometry(game.X(), game.Main());
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->width, g.WindowWidth()) << "menu band and client area, " << g.ClientWidth() << " wide";
  EXPECT_EQ(placed->height, g.WindowHeight()) << "menu band " << MenuBandHeight << " and client area "
                                              << g.ClientHeight() << " high";

  const std::optional<Image> pattern = LoadBmp(SourceBitmapDir() / (std::string(PatternName(g.boardSize)) + ".bmp"));
  ASSERT_TRUE(pattern);
  const Image background = ExpectedMainWindow(g, *pattern);
  const BitmapSet tiles = LoadTileBitmaps();
  // The children cover their layout rectangles; everything around them is the main window's.
  auto expectedFor = [&](const Image& client) {
    // The children's pixels are copied from the screenshot itself, so those areas always compare
    // equal and only the surroundings are tested.
    Image expected = background;
    for (Rect child : {g.PanelArea(), g.BoardArea()}) {
      // The layout counts from the top of the window, the client picture from below the menu band.
      child.y -= MenuBandHeight;
      PasteArea(expected, client, child);
    }
    return expected;
  };
  // Takes the whole screenshot, not the client crop, because cell origins include the menu band.
  auto allBacks = [&](const Image& shot) {
    for (int c = 0; c < g.boardSize; ++c) {
      for (int r = 0; r < g.boardSize; ++r) {
        const Point origin = g.CellOrigin(c, r);
        if (RecognizeTile(tiles, shot, origin.x, origin.y, WholeTileArea) != "T0") return false;
      }
    }
    return true;
  };
  const Rect clientArea{0, MenuBandHeight, g.ClientWidth(), g.ClientHeight()};
  // Until the desktop has the window repainted where a dialog was, the old pixels show there.
  std::optional<Image> shot;
  // The result is not used: after a timeout the checks below run on the last screenshot and report
  // the details.
  WaitUntil([&] {
    shot = game.Shot();
    if (!shot) return false;
    const Image client = Crop(*shot, clientArea);
    return !FirstDifference(client, expectedFor(client)) && allBacks(*shot);
  });
  ASSERT_TRUE(shot);
  const Image client = Crop(*shot, clientArea);
  EXPECT_TRUE(ImagesMatch(client, expectedFor(client), "main-window"));
  for (int c = 0; c < g.boardSize; ++c) {
    for (int r = 0; r < g.boardSize; ++r) {
      const Point origin = g.CellOrigin(c, r);
      EXPECT_EQ(RecognizeTile(tiles, *shot, origin.x, origin.y, WholeTileArea), "T0")
          << "cell (" << c << ", " << r << ")";
    }
  }
  EXPECT_EQ(game.Clock(*shot), 0);
  if (!watchClock) return;
  // Here a timeout is the good outcome, so a passing check takes the full 2.2 seconds. A failed
  // screenshot counts as "not moved".
  const bool moved = WaitUntil([&] {
    const std::optional<Image> later = game.Shot();
    return later && game.Clock(*later) != 0;
  }, ClockWatch, Milliseconds(100));
  EXPECT_FALSE(moved) << "the clock moved before the first press";
}

}  // namespace e2e::game
