// The real program on the headless desktop, with what the board and score panel tests ask of
// it: cells to pick, pixels compared with the drawing set's pictures, and a look at the screen
// at every step of the program's busy waits.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/shell_state.h"
#include "engine/game_state.h"
#include "support/program_fixture.h"
#include "win/types.h"

namespace boardtest {

struct Cell {
  int column = 0, row = 0;
};

inline constexpr int Tile = 42;

class BoardTest : public programtest::ProgramTest {
 protected:
  void TearDown() override;

  // Starts the program with these settings; the first game is dealt.
  void Boot(int boardSize, int playerCount, std::int16_t sound = SoundOn);

  win::HWND Board() const { return shellState.boardWindow; }
  win::HWND Panel() const { return shellState.scorePanelWindow; }

  // A left click in the middle of a cell, or at a point of the board; handled.
  void ClickCell(Cell cell);
  void ClickBoardAt(int x, int y) { Click(Board(), x, y); }

  // Two face-down cells of one face; a face-down cell whose face none of `cells` has.
  std::pair<Cell, Cell> HiddenPair() const;
  Cell HiddenCellNotMatching(std::initializer_list<Cell> cells) const;
  Cell PartnerOf(Cell cell) const;
  // Finds every remaining pair, one turn after another.
  void PlayToTheEnd();

  // A pixel of a bitmap, 0x00RRGGBB.
  static std::uint32_t BitmapPixel(win::HBITMAP bitmap, int x, int y);
  // True when the window shows the bitmap's block (bx, by, w, h) at (x, y) of its client area.
  bool ShowsBitmapPart(win::HWND window, int x, int y, win::HBITMAP bitmap, int bx, int by,
                       int w, int h) const;

  // The next message box is answered with Enter; its caption and text are kept.
  void AnswerNextMessageBox();
  struct ShownBox {
    std::string caption;
    std::vector<std::string> texts;
  };
  std::vector<ShownBox> messageBoxes;
};

// Called at the start of every busy-wait sleep of the program (nullptr: nothing). The tests'
// Sleep calls it, then advances the virtual clock as the platform's does.
void SetSleepObserver(std::function<void()> observer);

}  // namespace boardtest
