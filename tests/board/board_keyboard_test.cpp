// Play by keyboard: where the cursor goes, what it looks like, and that a pick or a PASS by key
// is exactly what the mouse makes of it.
#include <cstring>
#include <vector>

#include "board/board_fixture.h"
#include "resources/resource_ids.h"
#include "support/pixel_expect.h"
#include "win/gdi.h"
#include "testing/headless.h"
#include "win/sound.h"
#include "win/user.h"

using namespace win;

namespace boardtest {
namespace {

constexpr int Inner = 4, InnerEnd = 38;  // the part of a tile that turns, inclusive
constexpr int CursorFirst = 2, CursorLast = 40;  // the ring's outer edge, 2 pixels wide
constexpr std::uint32_t CursorRed = 0xFF0000;

std::vector<UINT> Times(int n, UINT key) { return std::vector<UINT>(static_cast<std::size_t>(n), key); }

class BoardKeyboardTest : public BoardTest {
 protected:
  void Keys(const std::vector<UINT>& keys) {
    for (UINT key : keys) PressKey(key);
  }
  // From wherever the cursor is to the cell.
  void KeyTo(Cell cell) {
    Keys({VK_HOME, VK_PRIOR});
    Keys(Times(cell.column, VK_RIGHT));
    Keys(Times(cell.row, VK_DOWN));
  }
  HBITMAP FaceOf(Cell cell) const {
    return drawingSet.faceBitmaps[gameState.cellFace[cell.column][cell.row]];
  }
  static std::vector<std::uint32_t> PixelsOf(HBITMAP picture) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < Tile; ++y)
      for (int x = 0; x < Tile; ++x) pixels.push_back(BitmapPixel(picture, x, y));
    return pixels;
  }
  static bool OnCursor(int x, int y) {
    const bool inRing = x >= CursorFirst && x <= CursorLast && y >= CursorFirst && y <= CursorLast;
    const bool inTurning = x >= Inner && x <= InnerEnd && y >= Inner && y <= InnerEnd;
    return inRing && !inTurning;
  }
  // Every pixel of the cell: `inner` in the part that turns, `frame` around it, and with the
  // cursor a red ring 2 pixels wide right around the part that turns.
  ::testing::AssertionResult CellLooks(Cell cell, HBITMAP frame, HBITMAP inner, bool cursor) const {
    const std::vector<std::uint32_t> framePixels = PixelsOf(frame), innerPixels = PixelsOf(inner);
    for (int y = 0; y < Tile; ++y) {
      for (int x = 0; x < Tile; ++x) {
        const bool inside = x >= Inner && x <= InnerEnd && y >= Inner && y <= InnerEnd;
        std::uint32_t expected = (inside ? innerPixels : framePixels)[static_cast<std::size_t>(y * Tile + x)];
        if (cursor && OnCursor(x, y)) expected = CursorRed;
        const std::uint32_t seen = Pixel(Board(), cell.column * Tile + x, cell.row * Tile + y);
        if (seen != expected)
          return ::testing::AssertionFailure() << "cell " << cell.column << "," << cell.row << " at " << x << ","
                                               << y << ": " << std::hex << seen << " instead of " << expected;
      }
    }
    return ::testing::AssertionSuccess();
  }
  bool BackWithCursor(Cell cell) const {
    return CellLooks(cell, drawingSet.tileBackBitmap, drawingSet.tileBackBitmap, true);
  }
  // Face-down cells with the cursor on them (every cell of this test is face down).
  std::vector<std::pair<int, int>> CursorCells() const {
    std::vector<std::pair<int, int>> cells;
    const std::uint32_t back = BitmapPixel(drawingSet.tileBackBitmap, CursorFirst, CursorFirst);
    for (int c = 0; c < gameState.settings.boardSize; ++c)
      for (int r = 0; r < gameState.settings.boardSize; ++r)
        if (Pixel(Board(), c * Tile + CursorFirst, r * Tile + CursorFirst) != back) cells.push_back({c, r});
    return cells;
  }
};

TEST_F(BoardKeyboardTest, TheArrowsHomeEndAndThePageKeysMoveTheCursorWithoutWrapping) {
  struct Move {
    std::vector<UINT> keys;
    int column, row;  // on a board of `side`; -1 stands for the last
  };
  const std::vector<Move> moves = {
      {{VK_RIGHT}, 1, 0},
      {{VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP}, 1, 1},
      {{VK_LEFT, VK_UP}, 0, 0},  // at the edges already
      {Times(9, VK_RIGHT), -1, 0},
      {Times(9, VK_DOWN), 0, -1},
      {{VK_END}, -1, 0},
      {{VK_END, VK_LEFT, VK_HOME}, 0, 0},
      {{VK_NEXT}, 0, -1},
      {{VK_RIGHT, VK_NEXT, VK_PRIOR}, 1, 0},
      {{VK_NEXT, VK_END, VK_RIGHT, VK_DOWN, VK_UP}, -1, -2},
  };
  for (int side : {4, 8}) {
    Boot(side, 1);
    EXPECT_TRUE(CursorCells().empty()) << "the cursor shows before any key";
    for (const Move& move : moves) {
      SCOPED_TRACE(testing::Message() << side << "x" << side << ", move to " << move.column << "," << move.row);
      Keys({VK_HOME, VK_PRIOR});
      Keys(move.keys);
      const int column = move.column < 0 ? side + move.column : move.column;
      const int row = move.row < 0 ? side + move.row : move.row;
      EXPECT_EQ(CursorCells(), (std::vector<std::pair<int, int>>{{column, row}}));
      EXPECT_TRUE(BackWithCursor({column, row}));
    }
    EXPECT_EQ(gameState.phase, GamePhase::Ready) << "moving is no press";
    EXPECT_EQ(Close(), 0);
  }
}

// The ring as a player sees it at two corners of the cell, where it meets the frame's white
// and grey bevel ('?': the picture that turns).
::testing::AssertionResult ShowsRing(const testsupport::PixelReader& cell) {
  const testsupport::Legend legend{{'W', 0xFFFFFF}, {'d', 0x808080}, {'R', CursorRed}};
  const ::testing::AssertionResult topLeft = testsupport::PixelsMatch(cell, 0, 0,
      {"WWWWWW",
       "WWWWWW",
       "WWRRRR",
       "WWRRRR",
       "WWRR??",
       "WWRR??"}, legend);
  if (!topLeft) return topLeft;
  return testsupport::PixelsMatch(cell, 36, 36,
      {"???RRd",
       "???RRd",
       "???RRd",
       "RRRRRd",
       "RRRRRd",
       "dddddd"}, legend);
}

// Over the back, at every frame of the flip that turns the cell up, and over the face: the
// ring, whole; the cursor gone, the face exactly as its picture.
TEST_F(BoardKeyboardTest, TheCursorIsASolidRingAroundTheTurningPartThroughAFlipAndLeavesNoTrace) {
  Boot(4, 2);
  const Cell cell = HiddenPair().first;
  const testsupport::PixelReader read = [&](int x, int y) {
    return Pixel(Board(), cell.column * Tile + x, cell.row * Tile + y);
  };
  KeyTo(cell);
  EXPECT_TRUE(ShowsRing(read)) << "over the back";
  int frames = 0;
  SetSleepObserver([&] {
    ++frames;
    EXPECT_TRUE(ShowsRing(read)) << "at the flip's sleep " << frames;
  });
  PressKey(VK_SPACE);
  SetSleepObserver(nullptr);
  EXPECT_GE(frames, 5) << "no flip was seen";
  ASSERT_EQ(gameState.cellState[cell.column][cell.row], CellState::OpenNew);
  EXPECT_TRUE(ShowsRing(read)) << "over the face";
  EXPECT_TRUE(CellLooks(cell, drawingSet.tileBackBitmap, FaceOf(cell), true));
  PressKey(cell.column < 3 ? VK_RIGHT : VK_LEFT);
  EXPECT_TRUE(CellLooks(cell, FaceOf(cell), FaceOf(cell), false)) << "a trace of the cursor stayed";
  EXPECT_EQ(Close(), 0);
}

// The same turns played twice from the same deal, once with the mouse and once with the keys:
// the same game, notes, times, PASS and pictures after every step.
TEST_F(BoardKeyboardTest, PicksAndPassByKeyAreExactlyWhatTheMouseMakes) {
  Boot(4, 2);
  const auto [a, partner] = HiddenPair();
  const Cell x = HiddenCellNotMatching({a});
  const Cell y = HiddenCellNotMatching({a, x});
  EXPECT_EQ(Close(), 0);
  struct Step {
    bool pass;
    Cell cell;
  };
  // A miss, a first pick passed, a first pick seen before, its match, a pick on a matched cell.
  const std::vector<Step> steps = {{false, a}, {false, x}, {false, y}, {true, {}},
                                   {false, a}, {false, partner}, {false, a}};
  struct Seen {
    GameState game;
    std::vector<sound_test::PlayedNote> notes;
    DWORD now;
    bool passEnabled;
    std::vector<std::uint32_t> board;
  };
  auto play = [&](bool byKeys) {
    std::vector<Seen> seen;
    Cell cursorAt;
    Boot(4, 2);
    sound_test::ClearPlayedNotes();
    for (const Step& step : steps) {
      if (step.pass) {
        if (byKeys) {
          PressKey('P');
        } else {
          Click(shellState.passButton, 29, 14);
        }
      } else if (byKeys) {
        KeyTo(step.cell);
        PressKey(VK_SPACE);
      } else {
        ClickCell(step.cell);
      }
      if (!step.pass) cursorAt = step.cell;
      Seen now{gameState, sound_test::PlayedNotes(), headless::Now(), IsWindowEnabled(shellState.passButton) != 0,
               {}};
      // The board's pixels, but for the cursor's rectangle, on the cell picked last.
      for (int py = 0; py < 4 * Tile; ++py) {
        for (int px = 0; px < 4 * Tile; ++px) {
          const bool cursorCell = px / Tile == cursorAt.column && py / Tile == cursorAt.row;
          if (!(cursorCell && OnCursor(px % Tile, py % Tile))) now.board.push_back(Pixel(Board(), px, py));
        }
      }
      seen.push_back(now);
    }
    if (byKeys) {
      EXPECT_TRUE(CellLooks(a, drawingSet.tileBackBitmap, FaceOf(a), true))
          << "the cursor stays on the last cell picked, around the flips";
    }
    EXPECT_EQ(Close(), 0);
    return seen;
  };
  const std::vector<Seen> mouse = play(false), keys = play(true);
  ASSERT_EQ(mouse.size(), keys.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "after step " << i + 1);
    EXPECT_EQ(std::memcmp(&mouse[i].game, &keys[i].game, sizeof(GameState)), 0) << "the game differs";
    EXPECT_EQ(mouse[i].notes, keys[i].notes);
    EXPECT_EQ(mouse[i].now, keys[i].now) << "the flips and pauses took another time";
    EXPECT_EQ(mouse[i].passEnabled, keys[i].passEnabled);
    EXPECT_TRUE(mouse[i].board == keys[i].board) << "the board shows something else";
  }
  EXPECT_EQ(mouse.back().game.phase, GamePhase::Running) << "the first key pick started the clock";
  EXPECT_EQ(mouse[3].game.currentPlayer, 0) << "PASS gave the turn back to player 1";
  EXPECT_EQ(mouse[5].game.players[0].pairs, 1);
}

TEST_F(BoardKeyboardTest, PStandsStillWithoutAPassToPressAndAnEndedGameTakesNoPick) {
  Boot(4, 1);
  ClickCell(HiddenPair().first);
  const GameState onePlayer = gameState;
  PressKey('P');  // PASS stays disabled in a one-player game
  EXPECT_EQ(std::memcmp(&gameState, &onePlayer, sizeof(GameState)), 0);
  EXPECT_EQ(Close(), 0);

  Boot(4, 2);
  const GameState fresh = gameState;
  PressKey('P');  // no first pick to pass
  EXPECT_EQ(std::memcmp(&gameState, &fresh, sizeof(GameState)), 0);
  PlayToTheEnd();
  ASSERT_EQ(gameState.phase, GamePhase::Over);
  const GameState over = gameState;
  sound_test::ClearPlayedNotes();
  const DWORD before = headless::Now();
  for (UINT key : {VK_SPACE, VK_RIGHT, VK_RETURN, static_cast<UINT>('P')}) PressKey(key);
  EXPECT_EQ(std::memcmp(&gameState, &over, sizeof(GameState)), 0);
  EXPECT_TRUE(sound_test::PlayedNotes().empty());
  EXPECT_EQ(headless::Now(), before) << "no flip";
  EXPECT_EQ(Close(), 0);
}

// Held down, Space picks once; Enter held from a box it closed picks nothing, nor does P held
// pass. The arrows run on.
TEST_F(BoardKeyboardTest, AHeldPickKeyPicksOnceAndHeldArrowsRunOn) {
  Boot(4, 2);
  headless::Key(backend::EventType::KeyDown, VK_SPACE);
  for (int i = 0; i < 3; ++i) headless::Key(backend::EventType::KeyDown, VK_SPACE, 0, true);
  headless::Key(backend::EventType::KeyUp, VK_SPACE);
  Pump();
  EXPECT_EQ(gameState.cellState[0][0], CellState::OpenNew);
  EXPECT_TRUE(IsWindowEnabled(shellState.passButton));
  const GameState picked = gameState;
  headless::Key(backend::EventType::KeyDown, VK_RIGHT);
  for (int i = 0; i < 2; ++i) headless::Key(backend::EventType::KeyDown, VK_RIGHT, 0, true);
  headless::Key(backend::EventType::KeyUp, VK_RIGHT);
  for (UINT key : {VK_RETURN, static_cast<UINT>('P')}) {
    headless::Key(backend::EventType::KeyDown, key, 0, true);
    headless::Key(backend::EventType::KeyUp, key);
  }
  Pump();
  EXPECT_EQ(std::memcmp(&gameState, &picked, sizeof(GameState)), 0);
  EXPECT_TRUE(CellLooks({3, 0}, drawingSet.tileBackBitmap, drawingSet.tileBackBitmap, true));
  EXPECT_EQ(Close(), 0);
}

TEST_F(BoardKeyboardTest, AClickHidesTheCursorAndANewDealTakesItBackToTheTopLeft) {
  Boot(4, 2);
  Keys({VK_RIGHT, VK_DOWN, VK_RIGHT});
  EXPECT_TRUE(BackWithCursor({2, 1}));
  ClickBoardAt(4 * Tile, 4 * Tile);  // the last pixel: no cell, yet a press on the board
  EXPECT_TRUE(CursorCells().empty());
  EXPECT_TRUE(CellLooks({2, 1}, drawingSet.tileBackBitmap, drawingSet.tileBackBitmap, false));
  PressKey(VK_RIGHT);  // back in sight, where it was
  EXPECT_EQ(CursorCells(), (std::vector<std::pair<int, int>>{{3, 1}}));
  PressKey(VK_F2);
  EXPECT_EQ(CursorCells(), (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_TRUE(BackWithCursor({0, 0}));
  EXPECT_EQ(Close(), 0);
}

// The keys reach the board from wherever the main window keeps the keyboard, and never from
// a dialog.
TEST_F(BoardKeyboardTest, TheKeysReachTheBoardWhereverTheMainWindowKeepsTheKeyboardButNotFromADialog) {
  Boot(4, 2);
  ClickCell(HiddenPair().first);
  Click(shellState.passButton, 29, 14);
  // PASS took the focus and lost it as it was disabled: the main window gets system keys.
  ASSERT_EQ(GetFocus(), HWND{});
  PressKey(VK_DOWN);
  EXPECT_EQ(CursorCells(), (std::vector<std::pair<int, int>>{{0, 1}}));
  SetFocus(MainWindow());
  PressKey(VK_RIGHT);
  EXPECT_EQ(CursorCells(), (std::vector<std::pair<int, int>>{{1, 1}}));
  SetFocus(Board());
  PressKey(VK_RIGHT);
  EXPECT_EQ(CursorCells(), (std::vector<std::pair<int, int>>{{2, 1}}));
  PressKey(VK_LEFT, backend::ModCtrl);  // not a board key
  EXPECT_EQ(CursorCells(), (std::vector<std::pair<int, int>>{{2, 1}}));

  const GameState before = gameState;
  WhileModal({[this] {
    PressKey(VK_DOWN);
    PressKey(VK_SPACE);  // presses the box's OK
  }});
  Command(AboutCommand);  // the about box
  EXPECT_EQ(ModalStepsLeft(), 0u);
  EXPECT_EQ(CursorCells(), (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_EQ(std::memcmp(&gameState, &before, sizeof(GameState)), 0);
  EXPECT_EQ(Close(), 0);
}

}  // namespace
}  // namespace boardtest
