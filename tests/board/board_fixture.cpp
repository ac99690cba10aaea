/*
 * Drives the real program through its board and judges the result by game state and pixels. Boot
 * writes the settings file before starting, as settings are read at start. The searches look up
 * faces and states directly in gameState, scan column by column and return the first fit, so one
 * deal gives the same cells each time. ClickCell turns such a cell into a mouse click.
 */
#include "board/board_fixture.h"

#include "win/gdi.h"
#include "testing/headless.h"
#include "win/kernel.h"
#include "win/user.h"

using namespace win;

namespace boardtest {

void SetSleepObserver(std::function<void()> observer) {
  headless::SetSleepObserver(std::move(observer));
}

void BoardTest::Boot(int boardSize, int playerCount, std::int16_t sound) {
  // A test may boot more than once, and an observer left from the last run must not watch this
  // start.
  SetSleepObserver(nullptr);
  WriteConfigFile("Bemaze.ini", "[Bemazement]\r\nBoardSize=" + std::to_string(boardSize) +
                                    "\r\nNumPlayer=" + std::to_string(playerCount) +
                                    "\r\nSound=" + std::to_string(sound) + "\r\n");
  Start();
}

void BoardTest::TearDown() {
  // The observer is kept outside the fixture and could outlive the test's variables that it refers
  // to.
  SetSleepObserver(nullptr);
  ProgramTest::TearDown();
}

void BoardTest::ClickCell(Cell cell) {
  // Aims at the tile's middle: column 2, row 1 gives x = 2 * 42 + 21 = 105 and y = 63.
  ClickBoardAt(cell.column * Tile + Tile / 2, cell.row * Tile + Tile / 2);
}

Cell BoardTest::PartnerOf(Cell cell) const {
  const int side = gameState.settings.boardSize;
  for (int c = 0; c < side; ++c)
    for (int r = 0; r < side; ++r)
      if ((c != cell.column || r != cell.row) &&
          gameState.cellFace[c][r] == gameState.cellFace[cell.column][cell.row])
        return {c, r};
  ADD_FAILURE() << "no partner";
  return cell;
}

std::pair<Cell, Cell> BoardTest::HiddenPair() const {
  const int side = gameState.settings.boardSize;
  for (int c = 0; c < side; ++c)
    for (int r = 0; r < side; ++r)
      if (gameState.cellState[c][r] == CellState::HiddenUnseen) return {{c, r}, PartnerOf({c, r})};
  ADD_FAILURE() << "no hidden pair";
  return {};
}

Cell BoardTest::HiddenCellNotMatching(std::initializer_list<Cell> cells) const {
  const int side = gameState.settings.boardSize;
  // A listed cell shares its own face, so this rules out the cells themselves as well as their
  // partners.
  auto sharesAFace = [&](int c, int r) {
    for (Cell cell : cells)
      if (gameState.cellFace[c][r] == gameState.cellFace[cell.column][cell.row]) return true;
    return false;
  };
  for (int c = 0; c < side; ++c)
    for (int r = 0; r < side; ++r)
      if (gameState.cellState[c][r] == CellState::HiddenUnseen && !sharesAFace(c, r)) return {c, r};
  ADD_FAILURE() << "no other hidden cell";
  return {};
}

void BoardTest::PlayToTheEnd() {
  const int pairs = PairCount(gameState.settings.boardSize);
  // The count bounds the loop even if clicks stop finding pairs. The phase is tested first, as
  // HiddenPair fails the test when nothing is left.
  for (int found = 0; gameState.phase != GamePhase::Over && found < pairs; ++found) {
    const auto [a, b] = HiddenPair();
    ClickCell(a);
    ClickCell(b);
  }
}

std::uint32_t BoardTest::BitmapPixel(HBITMAP bitmap, int x, int y) {
  HDC memory = CreateCompatibleDC(HDC{});
  HBITMAP previous = SelectObject(memory, bitmap);
  const COLORREF c = GetPixel(memory, x, y);
  // The bitmap must leave the context before that is deleted, so others can select it again.
  SelectObject(memory, previous);
  DeleteDC(memory);
  // COLORREF keeps red in the lowest byte, so RGB(1, 2, 3) becomes 0x010203 here.
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

bool BoardTest::ShowsBitmapPart(HWND window, int x, int y, HBITMAP bitmap, int bx, int by, int w,
                                int h) const {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (Pixel(window, x + i, y + j) != BitmapPixel(bitmap, bx + i, by + j)) return false;
  return true;
}

void BoardTest::AnswerNextMessageBox() {
  // Only queues the answer, so call this before the action that opens the box.
  WhileModal({[this] {
    HWND box = ActiveWindow();
    char caption[100] = "";
    GetWindowText(box, caption, sizeof caption);
    messageBoxes.push_back({caption, ItemTexts(box)});
    PressKey(VK_RETURN);
  }});
}

}  // namespace boardtest
