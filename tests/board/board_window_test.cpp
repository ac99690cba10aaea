// Clicks on the board: which ones become picks, what a pick shows, and how long it holds the
// program.
#include <gmock/gmock.h>

#include <vector>

#include "board/board_fixture.h"
#include "support/pixel_expect.h"
#include "win/faults.h"
#include "win/gdi.h"
#include "testing/headless.h"
#include "win/sound.h"
#include "win/user.h"

using namespace win;

namespace boardtest {
namespace {

using backend::EventType;

bool NoCellTurned() {
  const int side = gameState.settings.boardSize;
  for (int c = 0; c < side; ++c)
    for (int r = 0; r < side; ++r)
      if (gameState.cellState[c][r] != CellState::HiddenUnseen) return false;
  return true;
}

class BoardWindowTest : public BoardTest {
 protected:
  // The turning part of the cell shows the inner part of `tile`.
  bool CellShows(Cell cell, HBITMAP tile) const {
    return ShowsBitmapPart(Board(), cell.column * Tile + 4, cell.row * Tile + 4, tile, 4, 4, 35,
                           35);
  }
  HBITMAP FaceOf(Cell cell) const {
    return drawingSet.faceBitmaps[gameState.cellFace[cell.column][cell.row]];
  }
};

TEST_F(BoardWindowTest, APressAndAReleaseOnDifferentCellsDoNothingButStartTheClock) {
  Boot(4, 2);
  const DWORD start = headless::Now();
  headless::MouseAtClient(Board(), EventType::MouseDown, 10, 10);
  headless::MouseAtClient(Board(), EventType::MouseUp, Tile + 10, 10);
  Pump();
  EXPECT_TRUE(NoCellTurned());
  EXPECT_EQ(headless::Now(), start);
  EXPECT_EQ(gameState.phase, GamePhase::Running);
}

TEST_F(BoardWindowTest, TheLastPixelColumnAndRowBelongToNoCellButAPressThereStartsTheClock) {
  for (int side : {4, 6, 8}) {
    const int edge = side * Tile;
    for (POINT p : {POINT{edge, 10}, POINT{10, edge}, POINT{edge, edge}}) {
      SCOPED_TRACE(testing::Message() << side << "x" << side << " at " << p.x << "," << p.y);
      Boot(side, 1);
      ClickBoardAt(p.x, p.y);
      EXPECT_TRUE(NoCellTurned());
      EXPECT_EQ(gameState.phase, GamePhase::Running);
      // The pixel before it is the last cell's.
      ClickBoardAt(p.x - (p.x == edge), p.y - (p.y == edge));
      EXPECT_FALSE(NoCellTurned());
      }
  }
}

TEST_F(BoardWindowTest, AReleaseCountsOnTheCellOfTheLastPressWhereverThatPressWas) {
  Boot(4, 2);
  const int x = 2 * Tile + 20, y = 3 * Tile + 20;
  headless::MouseAtClient(Board(), EventType::MouseDown, x, y);
  headless::MouseAtClient(Panel(), EventType::MouseUp, 30, 30);
  Pump();
  EXPECT_TRUE(NoCellTurned());

  headless::MouseAtClient(Panel(), EventType::MouseDown, 30, 30);
  headless::MouseAtClient(Board(), EventType::MouseUp, x, y);
  Pump();
  EXPECT_EQ(gameState.cellState[2][3], CellState::OpenNew);
}

TEST_F(BoardWindowTest, AClickOnAFaceUpCellDoesNothing) {
  Boot(4, 2);
  const auto [a, partner] = HiddenPair();
  ClickCell(a);
  const DWORD start = headless::Now();
  const int presents = headless::PresentCount();
  ClickCell(a);
  EXPECT_EQ(headless::Now(), start);
  EXPECT_EQ(headless::PresentCount(), presents);
  EXPECT_TRUE(sound_test::PlayedNotes().empty());
  EXPECT_EQ(gameState.firstPickPending, 0);
}

// A miss: the second face turns up, both stay half a second, both turn back, one after the
// other. Nothing else is handled meanwhile: a click queued behind it waits, the clock stands.
TEST_F(BoardWindowTest, AMissHoldsTheProgramForTwoSecondsAndTheClockGainsOneTick) {
  Boot(4, 2);
  const Cell a = HiddenPair().first;
  const Cell b = HiddenCellNotMatching({a});
  const Cell c = HiddenCellNotMatching({a, b});
  ClickCell(a);
  EXPECT_TRUE(CellShows(a, FaceOf(a)));

  const DWORD start = headless::Now();
  const int secondsBefore = gameState.elapsedSeconds;
  const int liveObjects = GdiLiveObjectCount();
  bool bothFacesShownInThePause = false;
  bool queuedClickWaited = true, clockStood = true;
  SetSleepObserver([&] {
    const DWORD t = headless::Now() - start;
    if (t >= 2000) return;
    if (t == 700) bothFacesShownInThePause = CellShows(a, FaceOf(a)) && CellShows(b, FaceOf(b));
    queuedClickWaited &= gameState.cellState[c.column][c.row] == CellState::HiddenUnseen;
    clockStood &= gameState.elapsedSeconds == secondsBefore;
  });
  headless::Click(Board(), b.column * Tile + 20, b.row * Tile + 20);
  headless::Click(Board(), c.column * Tile + 20, c.row * Tile + 20);
  Pump();
  SetSleepObserver(nullptr);

  EXPECT_TRUE(bothFacesShownInThePause);
  EXPECT_TRUE(queuedClickWaited);
  EXPECT_TRUE(clockStood);
  EXPECT_TRUE(CellShows(a, drawingSet.tileBackBitmap));
  EXPECT_TRUE(CellShows(b, drawingSet.tileBackBitmap));
  EXPECT_EQ(gameState.cellState[c.column][c.row], CellState::OpenNew);  // handled afterwards
  EXPECT_EQ(headless::Now() - start, 2000u + 500u);  // the miss, then c's flip
  EXPECT_EQ(gameState.elapsedSeconds, secondsBefore + 1);
  EXPECT_EQ(gameState.currentPlayer, 1);
  EXPECT_EQ(GdiLiveObjectCount(), liveObjects);
}

TEST_F(BoardWindowTest, AMatchStaysFaceUpAndIsQuick) {
  Boot(6, 2, SoundOff);
  const auto [a, partner] = HiddenPair();
  ClickCell(a);
  const DWORD start = headless::Now();
  ClickCell(partner);
  EXPECT_EQ(headless::Now() - start, 500u);
  EXPECT_TRUE(CellShows(a, FaceOf(a)));
  EXPECT_TRUE(CellShows(partner, FaceOf(partner)));
  EXPECT_EQ(gameState.players[0].pairs, 1);
  EXPECT_EQ(gameState.currentPlayer, 0);
}

// Without memory for the turning pictures the tiles change without the animation.
TEST_F(BoardWindowTest, WhenTheTurningPicturesCannotBeMadeTheTilesAreDrawnWhole) {
  Boot(4, 2);
  const Cell a = HiddenPair().first;
  const Cell b = HiddenCellNotMatching({a});
  ClickCell(a);
  AnswerNextMessageBox();
  faults::FailNth(faults::Site::CreateCompatibleDC, 1);  // the tile back's inner picture
  const DWORD start = headless::Now();
  ClickCell(b);

  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_THAT(messageBoxes[0].texts, testing::Contains(" Not Enoungh Memory For HDC ! "));
  // b turns up, the pause, and the moment the box was up; the flips back would add a second.
  EXPECT_GE(headless::Now() - start, 500u + 500u);
  EXPECT_LT(headless::Now() - start, 500u + 500u + 100u);
  for (Cell cell : {a, b}) {
    const int left = cell.column * Tile, top = cell.row * Tile;
    EXPECT_TRUE(testsupport::ImagesMatch(
        [this](int x, int y) { return Pixel(Board(), x, y); },
        [&](int x, int y) { return BitmapPixel(drawingSet.tileBackBitmap, x - left, y - top); },
        left, top, Tile, Tile));
  }
}

// What a pair and a miss sound like, for each kind of game.
TEST_F(BoardWindowTest, NotesMarkAPairAndARealChangeOfTurn) {
  using Notes = std::vector<sound_test::PlayedNote>;
  const Notes pair = {{1000, 10}, {2000, 10}, {1500, 10}};
  const Notes turnChange = {{1500, 20}};
  struct Case {
    int players;
    std::int16_t sound;
    Notes afterPair, afterMiss;
  };
  for (const Case& k : {Case{2, SoundOn, pair, turnChange}, Case{1, SoundOn, pair, {}},
                        Case{3, SoundOff, {}, {}}}) {
    SCOPED_TRACE(testing::Message() << k.players << " players, sound " << k.sound);
    Boot(4, k.players, k.sound);
    const auto [a, partner] = HiddenPair();
    ClickCell(a);
    ClickCell(partner);
    EXPECT_EQ(sound_test::PlayedNotes(), k.afterPair);
    sound_test::ClearPlayedNotes();

    const Cell b = HiddenPair().first;
    ClickCell(b);
    ClickCell(HiddenCellNotMatching({b}));
    EXPECT_EQ(sound_test::PlayedNotes(), k.afterMiss);
  }
}

}  // namespace
}  // namespace boardtest
