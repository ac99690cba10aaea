#include "app/layout.h"

#include <algorithm>

#include "base/drawing.h"
#include "base/shell_state.h"
#include "score/score_geometry.h"
#include "win/gdi.h"
#include "win/styles.h"
#include "win/user.h"

using namespace win;

namespace {

// The main window's client area holds, left to right, a margin of the pattern, the score panel
// in its frame, a gap, the board in its frame and a margin; top to bottom, a margin, the taller
// child in its frame and a margin.
constexpr int LeftMargin = 7;
constexpr int GapBetweenFrames = 4;
constexpr int RightMargin = 11;
constexpr int TopMargin = 16;
constexpr int BottomMargin = 21;

constexpr int ScorePanelWidth = 219;
constexpr int ScorePanelLeft = LeftMargin + FrameReachLeft;                 // 20
constexpr int ScorePanelRight = ScorePanelLeft + ScorePanelWidth - 1;       // 238, inclusive
// The first column past the panel's frame, the gap, the board's frame.
constexpr int BoardLeft =
    ScorePanelRight + FrameReachRight + 1 + GapBetweenFrames + FrameReachLeft;  // 268
constexpr int TopOfTallerChild = TopMargin + FrameReachAbove;               // 30

// The fitted size is the main window's outer size: with the decorations at the metrics the
// layout was drawn for, the sizing frame on every side, the caption and the menu bar, each with
// the line under it.
constexpr int SizingFrame = 4;
constexpr int CaptionHeight = 20;
constexpr int MenuBarHeight = 19;
// Upright on a phone, where the standard menu bar would be shown under 24 CSS pixels high, the
// menus are for fingers: their titles and items this high (the bar's band one more), 24 CSS
// pixels wherever the window is shown at a pixel or more.
constexpr int FingerMenuHeight = 24;
constexpr int GoodMenuHeight = 2400;  // CSS pixels, in hundredths
bool fingerMenus = false;
// A window up to this much smaller than fitted, in either direction, still counts as fitted.
constexpr int FitTolerance = 2;

// Where a screen shows the children side by side too small to hit a tile with a finger (a
// phone held upright), the panel goes above the board, both in narrow frames, with a pixel of
// the pattern around them and two between. Chosen only where it shows the tiles larger, so
// the side-by-side layout stays wherever it serves.
enum class Arrangement { SideBySide, PanelAbove };
Arrangement arrangement = Arrangement::SideBySide;
constexpr int NarrowMargin = 1;
constexpr int NarrowGap = 2;
constexpr int NarrowInset = NarrowMargin + NarrowFrameReach;  // the first column of a child
// A tile a finger hits: 44 CSS pixels apart, in hundredths.
constexpr int GoodTilePitch = 4400;

// The outer size around a client area, with the decorations of the metrics above.
SIZE OuterSizeOfClient(int lastColumn, int lastRow, int menuBar = MenuBarHeight) {
  return {lastColumn + 1 + 2 * SizingFrame,
          lastRow + 1 + 2 * SizingFrame + CaptionHeight + menuBar};
}

// The board's last column is BoardLeft + boardSide and the taller child's last row
// TopOfTallerChild + contentHeight (their rectangles are inclusive); the client area ends with
// the margin past their frames.
SIZE FittedMainWindowSize(int boardSide, int contentHeight) {
  const int lastColumn = BoardLeft + boardSide + FrameReachRight + RightMargin;
  const int lastRow = TopOfTallerChild + contentHeight + FrameReachBelow + BottomMargin;
  return OuterSizeOfClient(lastColumn, lastRow);
}

// With the panel above the board: the wider child's columns, the narrower one centred on it.
int NarrowContentWidth() { return std::max<int>(ScorePanelWidth, BoardSideLength() + 1); }
int NarrowLeft(int ownWidth) { return NarrowInset + (NarrowContentWidth() - ownWidth) / 2; }
int NarrowBoardTopFor(int panelHeight) {
  return NarrowInset + panelHeight + 1 + NarrowFrameReach + NarrowGap + NarrowFrameReach;
}
int NarrowBoardTop() { return NarrowBoardTopFor(ScorePanelHeight()); }

SIZE NarrowMainWindowSize(bool compactPanel, int menuBar) {
  const int panel = ScorePanelHeightFor(gameState.settings.playerCount, compactPanel);
  const int lastColumn = NarrowInset + NarrowContentWidth() - 1 + NarrowFrameReach + NarrowMargin;
  const int lastRow = NarrowBoardTopFor(panel) + BoardSideLength() + NarrowFrameReach + NarrowMargin;
  return OuterSizeOfClient(lastColumn, lastRow, menuBar);
}

SIZE SideBySideMainWindowSize() { return FittedMainWindowSize(BoardSideLength(), ContentHeight()); }

SIZE MainWindowSize() {
  return arrangement == Arrangement::PanelAbove
             ? NarrowMainWindowSize(CompactScorePanel(),
                                    fingerMenus ? FingerMenuHeight + 1 : MenuBarHeight)
             : SideBySideMainWindowSize();
}

// The tiles' pitch as the screen would show them, in hundredths of its reference pixel.
int TilePitchShown(SIZE window) { return shellState.tileWidth * PixelSizeForWindow(window.cx, window.cy); }

// Side by side unless its tiles would be too small to hit and the panel above the board shows
// them larger; above, the panel compact where that shows them larger still (many players), and
// the menus for fingers where the standard bar would be too small to hit. The arrangement is
// weighed with the full panel, so that wherever side by side served it still does.
void ChooseArrangement() {
  arrangement = Arrangement::SideBySide;
  SetCompactScorePanel(false);
  fingerMenus = false;
  const int sideBySide = TilePitchShown(SideBySideMainWindowSize());
  const SIZE full = NarrowMainWindowSize(false, MenuBarHeight);
  if (sideBySide < GoodTilePitch && TilePitchShown(full) > sideBySide) {
    arrangement = Arrangement::PanelAbove;
    const SIZE compact = NarrowMainWindowSize(true, MenuBarHeight);
    const bool compactLarger = TilePitchShown(compact) > TilePitchShown(full);
    SetCompactScorePanel(compactLarger);
    const SIZE above = compactLarger ? compact : full;
    fingerMenus = MenuBarHeight * PixelSizeForWindow(above.cx, above.cy) < GoodMenuHeight;
  }
  SetMenuTargetHeight(fingerMenus ? FingerMenuHeight : 0);
}

// The shorter child is centred against the taller one.
int CentredTop(int ownHeight) { return TopOfTallerChild + (ContentHeight() - ownHeight) / 2; }

RECT ComputeScorePanelRect() {
  if (arrangement == Arrangement::PanelAbove) {
    const int left = NarrowLeft(ScorePanelWidth);
    return {left, NarrowInset, left + ScorePanelWidth - 1, NarrowInset + ScorePanelHeight()};
  }
  int top = CentredTop(ScorePanelHeight());
  return {ScorePanelLeft, top, ScorePanelRight, top + ScorePanelHeight()};
}

RECT ComputeBoardRect() {
  if (arrangement == Arrangement::PanelAbove) {
    const int left = NarrowLeft(BoardSideLength() + 1), top = NarrowBoardTop();
    return {left, top, left + BoardSideLength(), top + BoardSideLength()};
  }
  int top = CentredTop(BoardSideLength());
  return {BoardLeft, top, BoardLeft + BoardSideLength(), top + BoardSideLength()};
}

// Layout rectangles are inclusive on every side.
int InclusiveWidth(const RECT& r) { return r.right - r.left + 1; }
int InclusiveHeight(const RECT& r) { return r.bottom - r.top + 1; }

}  // namespace

std::int16_t BoardSideLength() {
  return static_cast<std::int16_t>(shellState.tileWidth * gameState.settings.boardSize);
}

std::int16_t ContentHeight() { return std::max(ScorePanelHeight(), BoardSideLength()); }

void CreateBoardWindow(HWND mainWindow) {
  BITMAP tile;
  GetObject(drawingSet.faceBitmaps[0], sizeof tile, &tile);
  shellState.tileWidth = static_cast<std::int16_t>(tile.bmWidth);
  shellState.tileHeight = static_cast<std::int16_t>(tile.bmHeight);
  ChooseArrangement();
  PlaceBoard(true);
  const RECT& b = shellState.boardRect;
  shellState.boardWindow =
      CreateWindow("BoardWClass", "", WS_CHILD | WS_VISIBLE, b.left, b.top, InclusiveWidth(b),
                   InclusiveHeight(b), mainWindow, HMENU{}, shellState.instance, nullptr);
  GetClientRect(shellState.boardWindow, &shellState.boardClientRect);
}

void CreateScorePanel(HWND mainWindow) {
  shellState.scorePanelRect = ComputeScorePanelRect();
  const RECT& s = shellState.scorePanelRect;
  shellState.scorePanelWindow =
      CreateWindow("ScoreWClass", "", WS_CHILD | WS_VISIBLE, s.left, s.top, InclusiveWidth(s),
                   InclusiveHeight(s), mainWindow, HMENU{}, shellState.instance, nullptr);
  shellState.passButton =
      CreateWindow("button", "&PASS", BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE, PassButtonX,
                   PassButtonY(), PassButtonWidth, PassButtonHeight, shellState.scorePanelWindow,
                   HMENU(PassButtonId), shellState.instance, nullptr);
  EnableWindow(shellState.passButton, FALSE);
  GetClientRect(shellState.scorePanelWindow, &shellState.scorePanelClientRect);
}

void PlaceScorePanel() {
  ChooseArrangement();
  shellState.scorePanelRect = ComputeScorePanelRect();
  const RECT& s = shellState.scorePanelRect;
  MoveWindow(shellState.scorePanelWindow, s.left, s.top, InclusiveWidth(s), InclusiveHeight(s),
             FALSE);
  MoveWindow(shellState.passButton, PassButtonX, PassButtonY(), PassButtonWidth,
             PassButtonHeight, FALSE);
  GetClientRect(shellState.scorePanelWindow, &shellState.scorePanelClientRect);
}

void PlaceBoard(bool computeOnly) {
  shellState.boardRect = ComputeBoardRect();
  if (computeOnly) return;
  const RECT& b = shellState.boardRect;
  MoveWindow(shellState.boardWindow, b.left, b.top, InclusiveWidth(b), InclusiveHeight(b),
             FALSE);
  GetClientRect(shellState.boardWindow, &shellState.boardClientRect);
}

void AnnounceLargestMainWindow(HINSTANCE instance) {
  // The biggest board with the most players; every tile is the size of the back.
  BITMAP tile{};
  HBITMAP back = LoadBitmap(instance, "T0");
  GetObject(back, sizeof tile, &tile);
  DeleteObject(back);
  const int side = tile.bmWidth * MaxBoardSize;
  const int content = std::max(ScorePanelHeightFor(MaxPlayers), side);
  const SIZE largest = FittedMainWindowSize(side, content);
  SetLargestWindowSize(largest.cx, largest.cy);
}

// A window larger than fitted is fitted too where the screen would then show the game larger
// (a page, which draws the main window as large as it can): never on a desktop.
void LayoutMainWindow(HWND mainWindow, bool onlyWhenTooSmall) {
  const SIZE fitted = MainWindowSize();
  RECT outer;
  GetWindowRect(mainWindow, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  const bool tooSmall = width < fitted.cx - FitTolerance || height < fitted.cy - FitTolerance;
  const bool shownLarger = PixelSizeForWindow(fitted.cx, fitted.cy) > PixelSizeForWindow(width, height);
  if (!onlyWhenTooSmall || tooSmall || shownLarger)
    MoveWindow(mainWindow, outer.left, outer.top, fitted.cx, fitted.cy, FALSE);
  // The main window does not clip its children, so this repaints them too.
  InvalidateRect(mainWindow, nullptr, TRUE);
  UpdateWindow(mainWindow);
}

void FitToScreen(HWND mainWindow) {
  const Arrangement before = arrangement;
  PlaceScorePanel();
  PlaceBoard(false);
  LayoutMainWindow(mainWindow, arrangement == before);
}

void DrawChildFrames(HDC dc) {
  if (arrangement == Arrangement::PanelAbove) {
    DrawNarrowScorePanelFrame(dc, shellState.scorePanelRect);
    DrawNarrowBoardFrame(dc, shellState.boardRect);
  } else {
    DrawScorePanelFrame(dc, shellState.scorePanelRect);
    DrawBoardFrame(dc, shellState.boardRect);
  }
}
