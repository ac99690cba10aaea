// The score panel as the screen shows it: the rows, the elapsed-time box, the clock's digits
// and the time-out.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "score/score_panel.h"
#include "support/pixel_expect.h"
#include "win/faults.h"
#include "win/kernel.h"
#include "win/gdi.h"
#include "testing/headless.h"
#include "win/user.h"

using namespace win;

namespace boardtest {
namespace {

constexpr std::uint32_t DarkGrey = 0x808080, White = 0xFFFFFF, LightGrey = 0xC0C0C0;
constexpr std::uint32_t Black = 0x000000, Marker = 0xFF00FF;

class ScorePanelTest : public BoardTest {
 protected:
  void Repaint() {
    InvalidateRect(Panel(), nullptr, FALSE);
    UpdateWindow(Panel());
  }
  void Tick() { AdvanceClock(1000); }
  bool ShowsDigit(int x, int y, int digit) const {
    return ShowsBitmapPart(Panel(), x, y, drawingSet.digitBitmaps[digit], 0, 0, 13, 25);
  }
  bool ClockShows(int hundreds, int tens, int units) const {
    const RECT r = ElapsedDigitRect(0);
    return ShowsDigit(r.left, r.top, hundreds) && ShowsDigit(r.left + 13, r.top, tens) &&
           ShowsDigit(r.left + 26, r.top, units);
  }
  // A count's two digits in row i, tens at x.
  bool CountShows(int x, int row, int value) const {
    return ShowsDigit(x, 45 + 35 * row, value / 10) && ShowsDigit(x + 13, 45 + 35 * row, value % 10);
  }
  // The outer lapses outline of row i: dark top-left when sunken, white when raised.
  bool LapsesSunken(int row) const {
    return Pixel(Panel(), 172, 43 + 35 * row) == DarkGrey &&
           Pixel(Panel(), 201, 71 + 35 * row) == White;
  }
  ::testing::AssertionResult LapsesRaisedAndEmpty(int row) const {
    if (Pixel(Panel(), 172, 43 + 35 * row) != White ||
        Pixel(Panel(), 201, 71 + 35 * row) != DarkGrey)
      return ::testing::AssertionFailure() << "the outline is not raised";
    return Filled(174, 45 + 35 * row, 200, 70 + 35 * row, LightGrey);
  }
  void MarkClockDigits() {
    HDC dc = GetDC(Panel());
    HBRUSH marker = CreateSolidBrush(RGB(255, 0, 255));
    for (int p = 0; p < 3; ++p) {
      const RECT r = ElapsedDigitRect(p);
      FillRect(dc, &r, marker);
    }
    DeleteObject(marker);
    ReleaseDC(Panel(), dc);
    GdiFlush();
  }
  ::testing::AssertionResult DigitMarked(int p) const {
    const RECT r = ElapsedDigitRect(p);
    return Filled(r.left, r.top, r.right, r.bottom, Marker);
  }
  // The panel's rectangle (right and bottom exclusive) is all one colour.
  ::testing::AssertionResult Filled(int left, int top, int right, int bottom,
                                    std::uint32_t colour) const {
    return testsupport::ImagesMatch([this](int x, int y) { return Pixel(Panel(), x, y); },
                                    [colour](int, int) { return colour; }, left, top,
                                    right - left, bottom - top);
  }
  // Black text pixels side by side: a name in plain black, not greyed (greying leaves every
  // other pixel).
  bool NameInSolidBlack(int row) const {
    for (int y = 47 + 35 * row; y < 68 + 35 * row; ++y)
      for (int x = 12; x < 92; ++x)
        if (Pixel(Panel(), x, y) == Black && Pixel(Panel(), x + 1, y) == Black)
          return true;
    return false;
  }
  bool NameHasBlackPixels(int row) const {
    for (int y = 47 + 35 * row; y < 68 + 35 * row; ++y)
      for (int x = 12; x < 93; ++x)
        if (Pixel(Panel(), x, y) == Black) return true;
    return false;
  }
};

TEST_F(ScorePanelTest, TheElapsedTimeBoxFollowsTheRows) {
  for (int players : {1, 6}) {
    SCOPED_TRACE(testing::Message() << players << " players");
    Boot(4, players);
    const int n = players;
    RECT client;
    GetClientRect(Panel(), &client);
    EXPECT_EQ(client.bottom, 35 * n + 154);
    EXPECT_EQ(ElapsedTimeBoxRect(), (RECT{10, 35 * n + 70, 208, 35 * n + 138}));
    // The etched groove: dark outline outside, white inside it, all four edges in one pen.
    for (POINT p : {POINT{8, 35 * n + 68}, POINT{209, 35 * n + 139}, POINT{8, 35 * n + 139}})
      EXPECT_EQ(Pixel(Panel(), p.x, p.y), DarkGrey) << p.x << "," << p.y;
    for (POINT p : {POINT{9, 35 * n + 69}, POINT{210, 35 * n + 140}, POINT{210, 35 * n + 69}})
      EXPECT_EQ(Pixel(Panel(), p.x, p.y), White) << p.x << "," << p.y;
    EXPECT_TRUE(ClockShows(0, 0, 0));
    // The last row: name cell sunken, pairs 00, lapses hidden.
    EXPECT_EQ(Pixel(Panel(), 10, 45 + 35 * (n - 1)), DarkGrey);
    EXPECT_TRUE(CountShows(117, n - 1, 0));
    EXPECT_TRUE(LapsesRaisedAndEmpty(n - 1));
  }
}

TEST_F(ScorePanelTest, TheCurrentPlayerIsWrittenInBlackAndTheOthersGreyed) {
  Boot(4, 3);
  EXPECT_TRUE(NameInSolidBlack(0));
  EXPECT_FALSE(NameInSolidBlack(1));
  EXPECT_TRUE(NameHasBlackPixels(1));  // greyed, not missing

  const auto [a, partner] = HiddenPair();
  ClickCell(a);
  ClickCell(HiddenCellNotMatching({a}));  // a miss: the turn moves to player 2
  EXPECT_FALSE(NameInSolidBlack(0));
  EXPECT_TRUE(NameInSolidBlack(1));

  PlayToTheEnd();  // with the game complete nobody is current
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(NameInSolidBlack(row)) << row;
}

// The name cell's two sunken outlines, pixel for pixel, and the pairs cell beside it.
::testing::AssertionResult NameCellFramed(const testsupport::PixelReader& panel, int row) {
  const int top = 45 + 35 * row;
  auto outline = [top](int x, int y) -> std::optional<std::uint32_t> {
    for (int d = 0; d <= 1; ++d) {
      const int l = 10 + d, t = top + d, r = 95 - d, b = top + 25 - d;
      if (x < l || x > r || y < t || y > b) continue;
      if (y == t || (x == l && y < b)) return DarkGrey;
      if (x == r || y == b) return White;
    }
    return std::nullopt;
  };
  return testsupport::ImagesMatch(
      panel, [&](int x, int y) { return outline(x, y).value_or(panel(x, y)); }, 10, top, 86, 26);
}

TEST_F(ScorePanelTest, ANameStaysInsideItsCellAndOneThatFitsIsCentredAsBefore) {
  struct Case {
    const char* name;
    bool fits;
  } cases[] = {{"Ann", true}, {"Grace Hopper", true}, {"WWWWWWWWWWWWWW", false},
               {"Keyboard Kate!", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot(4, 2);
    for (char* name : {gameState.settings.playerNames[0], gameState.settings.playerNames[1]})
      lstrcpy(name, c.name);
    Repaint();
    auto panel = [this](int x, int y) { return Pixel(Panel(), x, y); };
    // The current player's name in black over its grey shadow, as the design places it when it
    // fits, from the cell's left when it does not; either way cut at the inside of the outlines.
    HDC screen = GetDC(HWND());
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, 219, 80);
    HGDIOBJ oldPicture = SelectObject(memory, picture);
    SelectObject(memory, drawingSet.systemFont);
    RECT all{0, 0, 219, 80};
    FillRect(memory, &all, drawingSet.lightGreyBrush);
    const int length = lstrlen(c.name);
    const DWORD extent = GetTextExtent(memory, c.name, length);
    EXPECT_EQ(LOWORD(extent) <= 82, c.fits) << LOWORD(extent);
    const int x = c.fits ? 10 + (85 - LOWORD(extent) + 1) / 2 : 12;
    const int y = 45 + (25 - HIWORD(extent) + 1) / 2;
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(128, 128, 128));
    TextOut(memory, x, y + 1, c.name, length);
    SetTextColor(memory, RGB(0, 0, 0));
    TextOut(memory, x, y, c.name, length);
    EXPECT_TRUE(testsupport::ImagesMatch(
        panel, [memory](int px, int py) { return GetPixel(memory, px, py) & 0xFFFFFF; }, 12, 47,
        82, 22));
    SelectObject(memory, oldPicture);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(HWND(), screen);
    for (int row = 0; row < 2; ++row) {  // the current player and a greyed one
      EXPECT_TRUE(NameCellFramed(panel, row)) << row;
      EXPECT_TRUE(CountShows(117, row, 0)) << row;
      EXPECT_TRUE(Filled(96, 45 + 35 * row, 115, 70 + 35 * row, LightGrey)) << row;
    }
  }
}

TEST_F(ScorePanelTest, TheClockStandsUntilTheFirstPress) {
  Boot(4, 2);
  Tick();
  Tick();
  EXPECT_EQ(gameState.elapsedSeconds, 0);
  EXPECT_TRUE(ClockShows(0, 0, 0));
  ClickBoardAt(10, 168);  // the last pixel row: no pick, but the clock starts
  Tick();
  EXPECT_EQ(gameState.elapsedSeconds, 1);
  EXPECT_TRUE(ClockShows(0, 0, 1));
}

// A tick draws only the digits that change, straight onto the screen.
TEST_F(ScorePanelTest, ATickRedrawsOnlyTheDigitsThatChange) {
  struct Case {
    int from;
    bool redrawn[3];  // hundreds, tens, units
  };
  for (const Case& k : {Case{9, {false, true, true}}, Case{99, {true, true, true}},
                        Case{100, {false, false, true}}}) {
    SCOPED_TRACE(testing::Message() << "from " << k.from);
    Boot(4, 1);
    gameState.phase = GamePhase::Running;
    gameState.elapsedSeconds = static_cast<std::int16_t>(k.from);
    MarkClockDigits();
    Tick();
    const int now = k.from + 1;
    const int digits[3] = {now / 100, now / 10 % 10, now % 10};
    for (int p = 0; p < 3; ++p) {
      const RECT r = ElapsedDigitRect(p);
      if (k.redrawn[p])
        EXPECT_TRUE(ShowsDigit(r.left, r.top, digits[p])) << "position " << p;
      else
        EXPECT_TRUE(DigitMarked(p)) << "position " << p;
    }
  }
}

TEST_F(ScorePanelTest, At999TheGameTimesOutOnceAndTheDisplayStays) {
  Boot(4, 2);
  const auto [a, partner] = HiddenPair();
  ClickCell(a);  // a first pick pending: it stays face up
  gameState.elapsedSeconds = 999;
  Repaint();
  AnswerNextMessageBox();
  Tick();
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].caption, "Bemazement");
  EXPECT_THAT(messageBoxes[0].texts, testing::Contains("Time out?"));
  EXPECT_EQ(gameState.phase, GamePhase::Over);
  EXPECT_EQ(gameState.elapsedSeconds, 999);
  EXPECT_FALSE(IsWindowEnabled(shellState.passButton));
  Tick();
  Tick();
  EXPECT_EQ(messageBoxes.size(), 1u);
  EXPECT_TRUE(ClockShows(9, 9, 9));

  ClickCell(partner);  // every pick is ignored now
  EXPECT_EQ(gameState.cellState[a.column][a.row], CellState::OpenNew);
  EXPECT_EQ(gameState.cellState[partner.column][partner.row], CellState::HiddenUnseen);
  Repaint();
  EXPECT_TRUE(LapsesRaisedAndEmpty(0));
  EXPECT_TRUE(LapsesRaisedAndEmpty(1));
}

TEST_F(ScorePanelTest, LapsesShowOnlyOnceEveryPairIsFound) {
  Boot(4, 2, SoundOff);
  // Player 1 turns up a cell that player 0 had shown: one lapse.
  const Cell a = HiddenPair().first;
  const Cell b = HiddenCellNotMatching({a});
  ClickCell(a);
  ClickCell(b);
  ClickCell(a);
  ClickCell(HiddenCellNotMatching({a, b}));
  ASSERT_EQ(gameState.players[1].lapses, 1);
  EXPECT_TRUE(LapsesRaisedAndEmpty(1));

  PlayToTheEnd();
  ASSERT_EQ(gameState.phase, GamePhase::Over);
  for (int row = 0; row < 2; ++row) {
    EXPECT_TRUE(LapsesSunken(row)) << row;
    EXPECT_TRUE(CountShows(174, row, gameState.players[row].lapses)) << row;
    EXPECT_TRUE(CountShows(117, row, gameState.players[row].pairs)) << row;
  }
  // The clock stops and its context goes without a word; every picture made was deleted.
  EXPECT_EQ(Close(), 0);
}

TEST_F(ScorePanelTest, ALapseCountAbove99Shows99AndIsKept) {
  Boot(4, 1);
  gameState.matchedPairs = 8;
  gameState.players[0].lapses = 123;
  Repaint();
  EXPECT_TRUE(CountShows(174, 0, 99));
  EXPECT_EQ(gameState.players[0].lapses, 123);
}

// A second panel, so that its creation can be made to fail; it shares the one clock context.
TEST_F(ScorePanelTest, AClockThatCannotBeSetOrStoppedIsReported) {
  Boot(4, 1);
  AnswerNextMessageBox();
  faults::FailNth(faults::Site::SetTimer, 1);
  HWND panel = CreateWindow("ScoreWClass", "", WS_CHILD, 0, 0, 219, 189, MainWindow(), HMENU{},
                            shellState.instance, nullptr);
  EXPECT_TRUE(IsWindow(panel)) << "created all the same";

  AnswerNextMessageBox();
  faults::FailNth(faults::Site::KillTimer, 1);
  DestroyWindow(panel);

  ASSERT_EQ(messageBoxes.size(), 2u);
  for (const ShownBox& box : messageBoxes) {
    EXPECT_EQ(box.caption, "er");
    EXPECT_THAT(box.texts, testing::Contains("err"));
  }
}

}  // namespace
}  // namespace boardtest
